#pragma once

// The rewarded advert offers.
enum class AdsType {
    yiyaodaibiao = 0,        // the pharmaceutical representative's acorns
    qianxiangshuangbei = 1,  // the tip box paid twice over
    xuanchuan15 = 2,         // the long publicity run
    chajia = 3,              // a facility for all the acorns the player has
    zili = 4,                // the staff seniority wait shortened
};
