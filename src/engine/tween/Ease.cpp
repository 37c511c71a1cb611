/*
 * Maps a tween's progress to an eased fraction by way of the tweeny library. EaseValue handles
 * both ends itself and passes only progress between them to Curve, which picks the formula.
 */
#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

namespace engine {

namespace {
using tweeny::easing;

float Curve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return easing::linear.run(t, 0.0f, 1.0f);
        case Ease::InQuad:
            return easing::quadraticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuad:
            return easing::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuad:
            return easing::quadraticInOut.run(t, 0.0f, 1.0f);
        case Ease::InCubic:
            return easing::cubicIn.run(t, 0.0f, 1.0f);
        case Ease::OutCubic:
            return easing::cubicOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCubic:
            return easing::cubicInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuart:
            return easing::quarticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuart:
            return easing::quarticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuart:
            return easing::quarticInOut.run(t, 0.0f, 1.0f);
        case Ease::InSine:
            return easing::sinusoidalIn.run(t, 0.0f, 1.0f);
        case Ease::OutSine:
            return easing::sinusoidalOut.run(t, 0.0f, 1.0f);
        case Ease::InOutSine:
            return easing::sinusoidalInOut.run(t, 0.0f, 1.0f);
        case Ease::InExpo:
            return easing::exponentialIn.run(t, 0.0f, 1.0f);
        case Ease::OutExpo:
            return easing::exponentialOut.run(t, 0.0f, 1.0f);
        case Ease::InOutExpo:
            return easing::exponentialInOut.run(t, 0.0f, 1.0f);
        // The back curves leave the 0 to 1 range on the way, InBack below 0 and OutBack above 1,
        // so users of the result must accept such values.
        case Ease::InBack:
            return easing::backIn.run(t, 0.0f, 1.0f);
        case Ease::OutBack:
            return easing::backOut.run(t, 0.0f, 1.0f);
        case Ease::OutBounce:
            return easing::bounceOut.run(t, 0.0f, 1.0f);
    }
    // Reached only for a value outside the listed cases, which then behaves as linear.
    return t;
}
}  // namespace

float EaseValue(Ease ease, float t) {
    // The exponential curves stop a thousandth short of their ends; pin both ends so a
    // finished tween lands exactly on its target.
    if (t <= 0)
        return 0;
    // Progress past the end also gives 1, so a step that overshoots to 1.02 does not extrapolate
    // the curve.
    if (t >= 1)
        return 1;
    return Curve(ease, t);
}

}  // namespace engine
