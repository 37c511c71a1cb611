#pragma once

#include <string>

#include "engine/tween/Ease.h"

namespace engine {

// A window clip: the object's scale (times its authored scale) and its canvas group's alpha
// run from the `from` to the `to` values over `duration` seconds of unscaled time.
struct UiAnimationClip {
    std::string name;
    float duration = 0.2f;
    float scaleFrom = 1;
    float scaleTo = 1;
    float alphaFrom = 1;
    float alphaTo = 1;
    Ease ease = Ease::OutQuad;

    // "UI Show": 0.8 -> 1 and transparent -> opaque; "UI Close": the reverse.
    static UiAnimationClip Show();
    static UiAnimationClip Close();
};

}  // namespace engine
