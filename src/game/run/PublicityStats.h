#pragma once

// What the publicity buttons did this run (the report).
struct PublicityStats {
    int taps = 0;       // taps on the publicity button that counted
    int patients = 0;   // patients brought by publicity, by hand or by a campaign
    int campaigns = 0;  // long publicity runs started
};
