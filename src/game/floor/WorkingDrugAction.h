#pragma once

#include "engine/core/Ref.h"
#include "game/save/IllnessBean.h"

class AdornZTControl;

// One medicine order waiting for a drug machine.
struct WorkingDrugAction {
    IllnessBean illnessBean;              // illness (group and learned level) to make
    engine::Ref<AdornZTControl> adornZT;  // the desk of the patient who ordered it
    float makeTime = 0;                   // seconds
};
