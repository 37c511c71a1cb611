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

void Tweener::Render(double cycleTime) {
    if (!apply_)
        return;
    const float t = seconds_ > 0 ? static_cast<float>(cycleTime / seconds_) : 1.0f;
    apply_(EaseValue(ease, t));
}

}  // namespace engine
