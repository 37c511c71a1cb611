#pragma once

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tweener.h"

namespace engine {

// A tween of one value through a getter and a setter: reads the start value when the delay is
// over, then sets the blend of start and end at every step. What a Tweener with a starter
// does, one call shorter per step (many run every frame).
template <class T>
class ValueTweener : public TweenCore {
  public:
    ValueTweener(float seconds, std::function<T()> get, std::function<void(T)> set, T to)
        : seconds_(std::max(0.0f, seconds)), get_(std::move(get)), set_(std::move(set)), to_(to) {}

    float CycleDuration() const override { return seconds_; }

    static float Mix(float a, float b, float u) { return a + (b - a) * u; }
    static Vec2 Mix(Vec2 a, Vec2 b, float u) { return Vec2::Lerp(a, b, u); }
    static Vec3 Mix(Vec3 a, Vec3 b, float u) { return Vec3::Lerp(a, b, u); }
    static Color Mix(Color a, Color b, float u) { return Color::Lerp(a, b, u); }
    static float Plus(float a, float b) { return a + b; }
    static Vec2 Plus(Vec2 a, Vec2 b) { return a + b; }
    static Vec3 Plus(Vec3 a, Vec3 b) { return a + b; }
    static Color Plus(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

  protected:
    void Begin() override {
        from_ = get_();
        end_ = relative ? Plus(from_, to_) : to_;
        begun_ = true;
    }
    void Render(double cycleTime) override {
        if (begun_)
            set_(Mix(from_, end_, Tweener::Eased(ease, cycleTime, seconds_)));
    }

  private:
    float seconds_;
    std::function<T()> get_;
    std::function<void(T)> set_;
    T to_;
    T from_{};
    T end_{};
    bool begun_ = false;
};

}  // namespace engine
