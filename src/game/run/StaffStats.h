#pragma once

#include <map>
#include <optional>

// What the staff did in this run (the run report).
struct StaffStats {
    struct Group {
        std::optional<double> hiredAt;  // game seconds of the hire, when it fell in this run
        int workShifts = 0;
        int restShifts = 0;
    };
    std::map<int, Group> groups;
    int tips = 0;                 // the nurse's tip coins
    int coinGroupsCollected = 0;  // coin groups the cashier paid in
    int litterSwept = 0;
    int blows = 0;  // the guard's strikes
};
