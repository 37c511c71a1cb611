#pragma once

// What the player bought and claimed in the windows this run, for the run report.
struct PurchaseStats {
    int facilityLevels = 0;  // facility levels bought, with acorns or an advert
    int illnessLevels = 0;   // illnesses learned or upgraded
    int dailyClaims = 0;
    int achieveClaims = 0;
    int mainTaskClaims = 0;
};
