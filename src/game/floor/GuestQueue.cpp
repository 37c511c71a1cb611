/*
 * Keeps members in order of arrival and turns each index into a spot to walk to. Members may be
 * destroyed while waiting, so the operations that read the line prune it first. The anchor is
 * taken once in Awake, so moving the object later does not move the line.
 */
#include "game/floor/GuestQueue.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"

REGISTER_COMPONENT(GuestQueue) {
    type.Field("QueueDirection", &GuestQueue::QueueDirection)
        .Field("Capacity", &GuestQueue::Capacity)
        .Field("Space", &GuestQueue::Space);
}

void GuestQueue::Awake() {
    HeadPosition = transform().position().xy();
}

engine::Vec2 GuestQueue::SlotPosition(int i) const {
    // With the default direction (0, -1) and Space 0.8, slot 2 lies 1.6 below the head.
    return HeadPosition + QueueDirection * (Space * static_cast<float>(i));
}

bool GuestQueue::Prune() {
    const size_t before = queue_.size();
    std::erase_if(queue_, [](const Member& m) { return !m.component; });
    return queue_.size() != before;
}

void GuestQueue::Enqueue(IQueueUp& item) {
    // Survivors close the gaps before the newcomer's slot is worked out.
    if (Prune())
        RefreshPositions();
    auto* component = dynamic_cast<engine::Component*>(&item);
    if (component == nullptr)
        return;
    // The size before push_back is the newcomer's own index.
    item.SetQueuePosition(SlotPosition(static_cast<int>(queue_.size())));
    item.OnEnqueue(*this);
    queue_.push_back(Member{component, &item});
}

IQueueUp* GuestQueue::Dequeue() {
    Prune();
    if (queue_.empty())
        return nullptr;
    IQueueUp* head = queue_.front().item;
    queue_.pop_front();
    // The others are sent forward first; the head hears OnDequeue when it is already out of the
    // line.
    RefreshPositions();
    head->OnDequeue();
    return head;
}

IQueueUp* GuestQueue::Peek() {
    Prune();
    return queue_.empty() ? nullptr : queue_.front().item;
}

int GuestQueue::QueueCount() {
    Prune();
    return static_cast<int>(queue_.size());
}

bool GuestQueue::IsQueueFull() {
    return QueueCount() >= Capacity;
}

void GuestQueue::Clear() {
    queue_.clear();
}

void GuestQueue::RefreshPositions() {
    for (size_t i = 0; i < queue_.size(); ++i) {
        if (queue_[i].component)
            queue_[i].item->SetQueuePosition(SlotPosition(static_cast<int>(i)));
    }
}

bool GuestQueue::Contains(const IQueueUp& item) {
    Prune();
    return std::any_of(queue_.begin(), queue_.end(),
                       [&item](const Member& m) { return m.item == &item; });
}
