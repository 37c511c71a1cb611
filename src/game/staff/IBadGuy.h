#pragma once

#include <functional>

#include "engine/core/Vector.h"

// A visitor the guard chases (the thief, the troublemaker). The visitor code answers it and
// sets the two slots of GuardTargets while its objects live.
class IBadGuy {
  public:
    virtual ~IBadGuy() = default;
    // Shown, exposed and not on its way out.
    virtual bool IsChaseable() const = 0;
    virtual engine::Vec2 ChasePosition() const = 0;
    // Takes `damage` hit points; at 0 the visitor leaves.
    virtual void TakeBlow(float damage) = 0;
};

// The current thief and troublemaker; an empty slot or a null answer is no visitor.
struct GuardTargets {
    static inline std::function<IBadGuy*()> thief;
    static inline std::function<IBadGuy*()> yiNao;
};
