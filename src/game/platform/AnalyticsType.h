#pragma once

// The analytics events the game may send.
enum class AnalyticsType {
    dailytask_all = 0,
    dailytask_alll_newuser = 1,
    firstday_ads_RV_complete5 = 2,
    firstday_ads_RV_complete1 = 3,
    quest_reward_free_10RV = 4,
    finish_tutorial = 5,
    ui_click_guide = 6,
};

// The event name sent for a type ("dailytask_alll" for dailytask_all); "" outside the list.
const char* AnalyticsEventName(AnalyticsType type);
