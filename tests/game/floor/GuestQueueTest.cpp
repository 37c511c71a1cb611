/*
 * Tests the waiting line alone, without patients or a clinic. Each Member writes down the slots it
 * is sent to and how often it was told of joining and leaving, so the tests can see both what the
 * queue does and what it must not do. Slots are worked out from the queue object's position, its
 * direction and its spacing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/floor/GuestQueue.h"

namespace {

// A line member that remembers where it was sent.
class Member : public engine::Component, public IQueueUp {
  public:
    void OnEnqueue(GuestQueue&) override { ++enqueued; }
    void SetQueuePosition(engine::Vec2 pos) override { sentTo.push_back(pos); }
    bool IsInPosition(engine::Vec2 pos) const override {
        return !sentTo.empty() && sentTo.back() == pos;
    }
    void OnDequeue() override { ++dequeued; }

    std::vector<engine::Vec2> sentTo;
    int enqueued = 0;
    int dequeued = 0;
};

class GuestQueueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::GameObject* object = engine::GameObject::Create("queue");
        object->transform().SetPosition({-4, 2, 0});
        queue = object->AddComponent<GuestQueue>();
        queue->QueueDirection = {0, -1};
        queue->Space = 0.8f;
        queue->Capacity = 3;
    }
    Member* NewMember() { return engine::GameObject::Create("member")->AddComponent<Member>(); }
    // The expected place from the numbers in SetUp: slot 0 is (-4, 2) and slot 2 is (-4, 0.4).
    static engine::Vec2 Slot(int i) { return {-4, 2 - 0.8f * static_cast<float>(i)}; }

    // The engine has to exist before SetUp creates the first object.
    engine::Engine engine;
    GuestQueue* queue = nullptr;
};

TEST_F(GuestQueueTest, MembersGoToTheirSlotsAndCapacityDoesNotStopEnqueue) {
    std::vector<Member*> members;
    for (int i = 0; i < 4; ++i) {
        members.push_back(NewMember());
        queue->Enqueue(*members.back());
        // Full from the third member on (i = 2, capacity 3), yet the fourth is still accepted.
        // Callers must therefore ask IsQueueFull before they enqueue.
        EXPECT_EQ(queue->IsQueueFull(), i >= 2) << "after " << i + 1;
    }
    EXPECT_EQ(queue->QueueCount(), 4);
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(members[static_cast<size_t>(i)]->sentTo.size(), 1u);
        EXPECT_EQ(members[static_cast<size_t>(i)]->sentTo[0], Slot(i)) << "member " << i;
        EXPECT_EQ(members[static_cast<size_t>(i)]->enqueued, 1);
    }
}

TEST_F(GuestQueueTest, DequeueMovesTheRestUpOneSlot) {
    Member* a = NewMember();
    Member* b = NewMember();
    Member* c = NewMember();
    for (Member* m : {a, b, c})
        queue->Enqueue(*m);
    // With a gone, b moves from slot 1 to slot 0 and c from slot 2 to slot 1.
    EXPECT_EQ(queue->Dequeue(), a);
    EXPECT_EQ(a->dequeued, 1);
    EXPECT_EQ(a->sentTo.size(), 1u) << "the one leaving is not sent to a slot";
    EXPECT_EQ(b->sentTo.back(), Slot(0));
    EXPECT_EQ(c->sentTo.back(), Slot(1));
    EXPECT_EQ(queue->Peek(), b);
    EXPECT_EQ(queue->QueueCount(), 2);
}

TEST_F(GuestQueueTest, EmptyQueueAndClear) {
    EXPECT_EQ(queue->Dequeue(), nullptr);
    EXPECT_EQ(queue->Peek(), nullptr);
    Member* a = NewMember();
    Member* b = NewMember();
    queue->Enqueue(*a);
    queue->Enqueue(*b);
    queue->Clear();
    EXPECT_EQ(queue->QueueCount(), 0);
    EXPECT_EQ(a->dequeued + b->dequeued, 0) << "cleared members are not told";
    // Still only the slot given on joining: clearing does not move anybody up.
    EXPECT_EQ(b->sentTo.size(), 1u);
    EXPECT_EQ(queue->Dequeue(), nullptr);
}

TEST_F(GuestQueueTest, AMemberWhoseObjectIsGoneLeavesTheLine) {
    Member* a = NewMember();
    Member* b = NewMember();
    queue->Enqueue(*a);
    queue->Enqueue(*b);
    // Destroyed without Dequeue, so the queue itself has to notice the loss and hand out b next.
    engine::DestroyImmediate(&a->gameObject());
    EXPECT_EQ(queue->QueueCount(), 1);
    EXPECT_EQ(queue->Dequeue(), b);
}

}  // namespace
