#pragma once

#include <cstdint>

#include "engine/core/DateTime.h"

// The wallet and the login-day counter.
struct Currency {
    int64_t PlayerGold = 0;
    int64_t PlayerSilver = 0;  // acorns
    int64_t PlayerPrestige = 0;
    int PlayerLoginDay = 0;
    engine::DateTime PlayerLoginTime;  // when the last login day was counted
    bool PlayerNewDay = false;         // this run counted a new day; not stored
};
