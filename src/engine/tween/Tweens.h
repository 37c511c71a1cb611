#pragma once

#include "engine/tween/Sequence.h"

namespace engine {

class Object;
class Transform;

// The tween service of the running Engine (see Tween for how it starts).
class Tweens {
  public:
    static ::engine::Sequence Sequence();

    // Stops every running tween on the target, sequences holding such a tween included; with
    // `complete` they first jump to their ends. A game object's tweens are those on its
    // transform and on its components; a component or a transform has only its own.
    // Returns how many tweens were stopped.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(Transform& target, bool complete = false);
    static bool IsTweening(const Object* target);
    static bool IsTweening(Transform& target);
    static int KillAll(bool complete = false);
    // Running top-level tweens (sequences count once).
    static int ActiveCount();
};

}  // namespace engine
