#pragma once

#include <cstdint>

// What the tip box credited and paid during the run (the run report).
struct TipBoxStats {
    int64_t credited_offline = 0;     // acorns credited for time away, at scene starts
    int64_t credited_per_minute = 0;  // acorns of the minute ticks while playing
    int64_t paid = 0;                 // acorns paid into the wallet, doubling included
    int64_t doubled = 0;              // payouts doubled by an advert
};
