#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Matrix2D.h"

namespace engine {

// One image of a posed figure. `matrix` maps image space (pixels, origin at the image centre,
// y up) into the figure's space (pixels, origin at the figure's root, y up): draw the quad with
// corners (±width/2, ±height/2) through it.
struct SkeletonDrawItem {
    std::string image;
    Matrix2D matrix;
    float width = 0;
    float height = 0;
    Color color;
};

}  // namespace engine
