#pragma once

#include <functional>

#include "engine/tween/TweenCore.h"

namespace engine {

// A tween of one value over a fixed time. What it changes is given as a starter, called once
// when the delay is over: it reads the start value and returns the function that shows an
// eased fraction (0 at the start, 1 at the end; beyond for overshooting eases).
class Tweener : public TweenCore {
  public:
    using Apply = std::function<void(float eased)>;
    using Starter = std::function<Apply(bool relative)>;

    Tweener(float seconds, Starter starter);

    float CycleDuration() const override { return seconds_; }

    // The eased fraction shown `cycleTime` seconds into a cycle of `seconds`.
    static float Eased(Ease ease, double cycleTime, float seconds) {
        return EaseValue(ease, seconds > 0 ? static_cast<float>(cycleTime / seconds) : 1.0f);
    }

  protected:
    void Begin() override;
    void Render(double cycleTime) override;

  private:
    float seconds_;
    Starter starter_;
    Apply apply_;
};

}  // namespace engine
