#pragma once

// The four special visitors.
enum class SpecialGuestName {
    Sp_yiyaodaibiao = 0,  // pharmaceutical representative
    Sp_tuhao = 1,         // rich visitor
    Sp_xiaotou = 2,       // thief
    Sp_yinao = 3,         // troublemaker
};
