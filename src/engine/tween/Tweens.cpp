/*
 * Turns requests about a target into predicates that the current TweenManager tests against its
 * unfinished top-level tweens.
 */
#include "engine/tween/Tweens.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
// A game object stands for everything on it; anything else only for itself.
std::function<bool(const TweenCore&)> On(const void* key, const Object* object) {
    // The cast of a null object gives null, so the Transform overloads, which pass nullptr, match
    // by key alone. The key must come from the same pointer type as in TweenTarget::Of, since the
    // addresses are compared as void pointers.
    const auto* go = dynamic_cast<const GameObject*>(object);
    return [key, go](const TweenCore& t) { return t.Uses(go != nullptr ? nullptr : key, go); };
}
}  // namespace

::engine::Sequence Tweens::Sequence() {
    return ::engine::Sequence(Tween::Run(std::make_shared<SequenceCore>()));
}

int Tweens::Kill(const Object* target, bool complete) {
    // Tested before Current(), so a null target neither throws without an Engine nor installs a
    // manager.
    if (target == nullptr)
        return 0;
    return TweenManager::Current().Kill(On(target, target), complete);
}

int Tweens::Kill(Transform& target, bool complete) {
    return TweenManager::Current().Kill(On(&target, nullptr), complete);
}

bool Tweens::IsTweening(const Object* target) {
    return target != nullptr && TweenManager::Current().Count(On(target, target)) > 0;
}

bool Tweens::IsTweening(Transform& target) {
    return TweenManager::Current().Count(On(&target, nullptr)) > 0;
}

int Tweens::KillAll(bool complete) {
    return TweenManager::Current().Kill([](const TweenCore&) { return true; }, complete);
}

int Tweens::ActiveCount() {
    return TweenManager::Current().Count([](const TweenCore&) { return true; });
}

}  // namespace engine
