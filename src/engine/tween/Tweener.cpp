/*
 * Gets the apply function from the starter in Begin, then hands it the eased fraction at each
 * Render.
 */
#include "engine/tween/Tweener.h"

#include <algorithm>
#include <utility>

namespace engine {

Tweener::Tweener(float seconds, Starter starter)
    : seconds_(std::max(0.0f, seconds)), starter_(std::move(starter)) {}

void Tweener::Begin() {
    if (starter_)
        apply_ = starter_(relative);
}

// Before Begin, or without a starter, apply_ is empty and nothing is shown.
void Tweener::Render(double cycleTime) {
    if (!apply_)
        return;
    apply_(Eased(ease, cycleTime, seconds_));
}

}  // namespace engine
