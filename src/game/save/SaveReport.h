#pragma once

#include <cstdint>
#include <optional>

// The wallet and login day as plain values, for the run report.
struct SaveReport {
    int64_t silver = 0;
    int64_t prestige = 0;
    int64_t gold = 0;
    int login_day = 0;

    // Nothing when the save store has not been created in this run.
    static std::optional<SaveReport> Read();
};
