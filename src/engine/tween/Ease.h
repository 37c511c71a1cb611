#pragma once

namespace engine {

// Easing curves of tweens. OutQuad is the default of every tween except typing and sequences.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    OutBounce,
};

// The eased fraction for t in [0, 1]; exactly 0 at t <= 0 and 1 at t >= 1 for every curve.
float EaseValue(Ease ease, float t);

}  // namespace engine
