#pragma once

#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "game/floor/IQueueUp.h"

// A first-in, first-out line of patients anchored at the queue object (slot 0). Slot i lies at
// HeadPosition + QueueDirection * Space * i; when the head leaves, everybody moves up a slot.
//
//   queue->Enqueue(guest);                 // walks to slot QueueCount()
//   if (IQueueUp* head = queue->Dequeue()) ...
//
// Enqueue never tests Capacity: callers that must respect it ask IsQueueFull() first.
class GuestQueue : public engine::Component {
  public:
    engine::Vec2 QueueDirection{0, -1};
    int Capacity = 5;
    float Space = 0.8f;
    engine::Vec2 HeadPosition;

    void Enqueue(IQueueUp& item);
    // The head, taken out (the rest move up), or nullptr when empty.
    IQueueUp* Dequeue();
    // The head; nullptr when empty.
    IQueueUp* Peek();
    int QueueCount();
    bool IsQueueFull();
    // Forgets every member without telling it.
    void Clear();
    void RefreshPositions();
    // Where member i stands.
    engine::Vec2 SlotPosition(int i) const;
    bool Contains(const IQueueUp& item);

    void Awake() override;

  private:
    struct Member {
        engine::Ref<engine::Component> component;  // the member's liveness
        IQueueUp* item = nullptr;                  // valid while component is alive
    };
    // Drops members whose objects are gone; true when any was dropped.
    bool Prune();

    std::deque<Member> queue_;
};
