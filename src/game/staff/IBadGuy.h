#pragma once

#include <functional>

#include "engine/core/Vector.h"

// A visitor the guard chases (the thief, the troublemaker), as the guard sees it.
class IBadGuy {
  public:
    virtual ~IBadGuy() = default;
    // Shown, exposed and not on its way out.
    virtual bool IsChaseable() const = 0;
    virtual engine::Vec2 ChasePosition() const = 0;
    // Takes `damage` hit points; at 0 the visitor leaves.
    virtual void TakeBlow(float damage) = 0;
};

// Stand-ins for the scheduler's thief and troublemaker (tests); while a slot is empty the guard
// chases SpecialGuestManager's visitor.
struct GuardTargets {
    static inline std::function<IBadGuy*()> thief;
    static inline std::function<IBadGuy*()> yiNao;
};
