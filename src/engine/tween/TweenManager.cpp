#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"

namespace engine {

namespace {
// A nested tween has moved into its sequence; it leaves the top level on the next sweep.
bool Finished(const std::shared_ptr<TweenCore>& t) {
    return t->killed() || t->completed() || t->nested();
}
}  // namespace

TweenManager& TweenManager::Current() {
    if (!Engine::HasCurrent())
        throw std::logic_error("tweens need a running Engine");
    Engine& engine = Engine::Current();
    if (TweenManager* manager = engine.FindService<TweenManager>())
        return *manager;
    auto manager = std::make_shared<TweenManager>();
    engine.AddPhaseHandler(Engine::Phase::Tweens, [manager] { manager->Update(); });
    return engine.AddService(manager);
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    tweens_.push_back(std::move(tween));
}

void TweenManager::Update() {
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // Callbacks may add tweens, so no reference into the list; none leaves it before the
        // sweep below, so the tween itself stays alive.
        TweenCore* tween = tweens_[i].get();
        if (tween->killed() || tween->completed() || tween->nested())
            continue;
        if (!tween->TargetsAlive()) {
            tween->MarkKilled();
            continue;
        }
        if (tween->paused)
            continue;
        const double dt = tween->unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
        tween->Goto(tween->position() + dt);
    }
    std::erase_if(tweens_, Finished);
}

int TweenManager::Kill(const std::function<bool(const TweenCore&)>& match, bool complete) {
    // Completing may run callbacks that make or kill tweens: work on a copy.
    std::vector<std::shared_ptr<TweenCore>> hit;
    for (const auto& t : tweens_) {
        if (!Finished(t) && match(*t))
            hit.push_back(t);
    }
    for (const auto& t : hit) {
        if (complete && t->TargetsAlive())
            t->Finish();
        t->MarkKilled();
    }
    return static_cast<int>(hit.size());
}

int TweenManager::Count(const std::function<bool(const TweenCore&)>& match) const {
    return static_cast<int>(std::count_if(
        tweens_.begin(), tweens_.end(), [&](const auto& t) { return !Finished(t) && match(*t); }));
}

}  // namespace engine
