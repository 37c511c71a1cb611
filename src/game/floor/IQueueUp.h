#pragma once

#include "engine/core/Vec2.h"

class GuestQueue;

// Anything that can stand in a GuestQueue. Implementations are components (the queue holds
// them by a weak reference).
class IQueueUp {
  public:
    virtual ~IQueueUp() = default;
    virtual void OnEnqueue(GuestQueue& queue) = 0;
    // Walk to this slot.
    virtual void SetQueuePosition(engine::Vec2 pos) = 0;
    virtual bool IsInPosition(engine::Vec2 pos) const = 0;
    virtual void OnDequeue() = 0;
};
