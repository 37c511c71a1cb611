#pragma once

// Where a patient is, or is walking to.
enum class StandSite {
    table = 0,      // a consultation desk
    baokan = 1,     // the newspaper stand (facility group 1300)
    huayantai = 2,  // the laboratory bench (group 1400)
    daoyitai = 3,   // the guide desk (group 900)
    none = 4,
};
