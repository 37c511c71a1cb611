#pragma once

// Why a player action did not go ahead; the window chooses what to show for it.
enum class Refusal {
    none,          // it went ahead
    unknown,       // no such level, task or group in the tables or the save
    owned,         // the facility level is owned already
    topLevel,      // nothing left to buy
    lowPrestige,   // "评价不足!"
    lowAcorns,     // "橡子不足啦!"
    waiting,       // the staff member's seniority wait is not over: "资历不足!"
    notClaimable,  // not finished, or claimed already
};
