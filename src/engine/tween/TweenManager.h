#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class GameObject;
class TweenCore;

// The running tweens of one Engine, advanced in Engine::Phase::Tweens. Made on first use for
// the current Engine and owned by its phase handler, so it ends with that Engine.
class TweenManager {
  public:
    // The manager of Engine::Current(); installs it on first use. Throws std::logic_error when
    // no Engine is running.
    static TweenManager& Current();

    void Add(std::shared_ptr<TweenCore> tween);
    // Advances every top-level tween by its frame time; tweens made meanwhile wait for the
    // next frame.
    void Update();

    // Stops (and with `complete` finishes) every top-level tween for which `match` holds.
    int Kill(const std::function<bool(const TweenCore&)>& match, bool complete);
    int Count(const std::function<bool(const TweenCore&)>& match) const;

  private:
    std::vector<std::shared_ptr<TweenCore>> tweens_;
};

}  // namespace engine
