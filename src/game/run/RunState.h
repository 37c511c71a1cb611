#pragma once

#include <array>
#include <cstddef>

#include "game/config/SpecialGuestName.h"
#include "game/run/AdsStats.h"
#include "game/run/CameraStand.h"
#include "game/run/CoinStats.h"
#include "game/run/GuestStats.h"
#include "game/run/LitterStats.h"
#include "game/run/PublicityStats.h"
#include "game/run/PurchaseStats.h"
#include "game/run/StaffStats.h"
#include "game/run/TipBoxStats.h"
#include "game/run/VisitorStats.h"

// What this run has done so far (the counters of the run report) and where the hospital camera
// stands: plain data, written by the subsystems and read by the report and the bot. One lives
// in the service slot of the running Engine, so a new Engine starts a new run state; a test
// that wants a fresh one mid-case assigns it (`RunState::Instance() = {};`).
//
//   ++RunState::Instance().patients.treated;
struct RunState {
    GuestStats patients;
    CoinStats coins;
    TipBoxStats tipBox;
    LitterStats litter;
    std::array<VisitorStats, 4> visitors;  // by SpecialGuestName
    AdsStats ads;
    StaffStats staff;
    PublicityStats publicity;
    PurchaseStats windows;
    CameraStand camera;

    VisitorStats& visitor(SpecialGuestName name) { return visitors[static_cast<size_t>(name)]; }
    const VisitorStats& visitor(SpecialGuestName name) const {
        return visitors[static_cast<size_t>(name)];
    }

    // The run state of the running Engine, made on first use; throws std::logic_error when no
    // Engine runs.
    static RunState& Instance();
};
