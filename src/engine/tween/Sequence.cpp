/*
 * Builds a timeline by checking each tween or callback and handing its core to the SequenceCore
 * behind the handle. Append, Join and Insert work out a start time and meet in Place, while
 * intervals and callbacks go to the core once Editable has let them through. A refused call logs
 * an error, leaves the timeline unchanged and still returns the sequence, so a chain of calls goes
 * on.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/Tweener.h"

namespace engine {

namespace {
void Refuse(const char* operation, const std::string& why) {
    Log::Error(std::string("Sequence.") + operation + ": " + why);
}
}  // namespace

// A null result means the refusal is already in the log, so callers just return.
std::shared_ptr<SequenceCore> Sequence::Editable(const char* operation) const {
    auto core = std::static_pointer_cast<SequenceCore>(Lock());
    if (!core || core->killed() || core->completed()) {
        Refuse(operation, "the sequence has ended");
        return nullptr;
    }
    if (core->started()) {
        Refuse(operation, "the sequence is already playing");
        return nullptr;
    }
    return core;
}

void Sequence::Place(const Tween& tween, double start, const char* operation) {
    auto core = Editable(operation);
    if (!core)
        return;
    auto child = tween.Lock();
    if (!child || child->killed() || child->completed()) {
        Refuse(operation, "the tween has ended");
    } else if (child == core || child->nested()) {
        Refuse(operation, "the tween is already in a sequence");
    } else if (child->started() || child->position() > 0) {
        // A tween still waiting out its delay has not started, but its position is past 0, so it
        // is refused too.
        Refuse(operation, "the tween is already playing");
    } else {
        core->Add(child, start);
        // Set only after Add, so a refused tween does not move the place where Join puts the next
        // one.
        core->lastInsertTime = start;
    }
}

// After a 0.2 s tween and a 0.6 s interval, the next tween starts at 0.8 s.
Sequence& Sequence::Append(const Tween& tween) {
    if (auto core = Lock())
        Place(tween, core->CycleDuration(), "Append");
    else
        Refuse("Append", "the sequence has ended");
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto core = std::static_pointer_cast<SequenceCore>(Lock()))
        Place(tween, core->lastInsertTime, "Join");
    else
        Refuse("Join", "the sequence has ended");
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    Place(tween, std::max(0.0f, atSeconds), "Insert");
    return *this;
}

// Leaves lastInsertTime alone, so a Join after an interval still starts with the last placed
// tween.
Sequence& Sequence::AppendInterval(float seconds) {
    if (auto core = Editable("AppendInterval"))
        core->ExtendTo(core->CycleDuration() + std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> call) {
    if (auto core = Editable("AppendCallback"))
        InsertCallback(core->CycleDuration(), std::move(call));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> call) {
    auto core = Editable("InsertCallback");
    if (!core)
        return *this;
    // A callback is a tween of no length that completes when its time is reached.
    auto point = std::make_shared<Tweener>(0.0f, nullptr);
    point->onComplete = std::move(call);
    const double at = std::max(0.0f, atSeconds);
    // The point does not go through Tween::Run: the sequence alone moves it.
    core->Add(point, at);
    core->ExtendTo(at);
    return *this;
}

}  // namespace engine
