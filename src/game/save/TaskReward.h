#pragma once

// What a claim paid: the reward kind (0 acorns, 1 prestige, 2 gold) and the amount. The window
// that made the claim starts the fly-to-counter effect from it.
struct TaskReward {
    int rewardType = 0;
    int reward = 0;
    // A daily claim of the task of finishing all others (the analytics event is sent for it).
    bool finishedAllDaily = false;
};
