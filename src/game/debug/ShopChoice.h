#pragma once

#include <cstdint>
#include <optional>

// What the bot would buy now: the current main task's purchase when it can pay for it, else the
// cheapest facility level, illness level or staff level it can pay for and has the prestige for
// (staff levels: whose seniority wait is over) (the greedy
// player the economy note is paced for). Read off the tables and the saved records, as the
// player reads prices and locks in the management window.
struct ShopChoice {
    bool illness = false;
    bool staff = false;
    int group = 0;
    int level = 0;   // facility position, or the illness or staff level it is bought from
    int region = 0;  // facility tab: 0 clinic, 1 pharmacy
    int64_t price = 0;
    bool advert = false;    // paid by watching an advert (the facility window's advert button)
    bool mainTask = false;  // what the current main task asks for

    static std::optional<ShopChoice> Best();
    // A facility level the player is short of acorns for and may take for an advert: the main
    // task's one when it qualifies, else the cheapest, within the window's own limits (prestige
    // above OpenBuzu, the shortfall within what the prestige allows, the prestige claim met).
    static std::optional<ShopChoice> ByAdvert();
};
