#pragma once

// Rewarded adverts of the run (the report).
struct AdsStats {
    int requested = 0;  // advert taps that asked for a video (or got the reward at once)
    int rewarded = 0;   // reward steps run
};
