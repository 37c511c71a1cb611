#pragma once

// Which counter a refresh or a reward burst is for.
enum class FlyResType {
    none = -1,
    silver = 0,  // acorns
    prestige = 1,
    gold = 2,
};
