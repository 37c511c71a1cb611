#pragma once

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/Color.h"
#include "engine/tween/Tweener.h"

namespace engine {

// Fades the alpha of a colour, keeping whatever rgb the colour has at each step: reads the
// start alpha when the delay is over. Blinking badges run these for as long as they exist.
class AlphaTweener : public TweenCore {
  public:
    AlphaTweener(float seconds, std::function<Color()> get, std::function<void(Color)> set,
                 float to)
        : seconds_(std::max(0.0f, seconds)), get_(std::move(get)), set_(std::move(set)), to_(to) {}

    float CycleDuration() const override { return seconds_; }

  protected:
    void Begin() override {
        from_ = get_().a;
        end_ = relative ? from_ + to_ : to_;
        begun_ = true;
    }
    void Render(double cycleTime) override {
        if (!begun_)
            return;
        const float u = Tweener::Eased(ease, cycleTime, seconds_);
        set_(get_().WithAlpha(from_ + (end_ - from_) * u));
    }

  private:
    float seconds_;
    std::function<Color()> get_;
    std::function<void(Color)> set_;
    float to_;
    float from_ = 0;
    float end_ = 0;
    bool begun_ = false;
};

}  // namespace engine
