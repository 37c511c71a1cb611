#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <utility>

namespace engine {

SequenceCore::SequenceCore() {
    ease = Ease::Linear;
}

void SequenceCore::Add(std::shared_ptr<TweenCore> child, double start) {
    if (child->loops < 0)
        child->loops = 1;
    child->MarkNested();
    // Stable by start time: equal starts keep the order they were added in.
    auto at = std::upper_bound(items_.begin(), items_.end(), start,
                               [](double s, const Item& item) { return s < item.start; });
    items_.insert(at, Item{std::move(child), start});
}

void SequenceCore::ExtendTo(double end) {
    minDuration_ = std::max(minDuration_, end);
}

float SequenceCore::CycleDuration() const {
    double end = minDuration_;
    for (const Item& item : items_)
        end = std::max(end, item.start + item.core->TotalDuration());
    return static_cast<float>(end);
}

bool SequenceCore::TargetsAlive() const {
    if (!target.Alive())
        return false;
    for (const Item& item : items_) {
        // A finished part may have lost its target (a callback destroyed it); only the parts
        // still to play need theirs.
        if (!item.core->killed() && !item.core->completed() && !item.core->TargetsAlive())
            return false;
    }
    return true;
}

bool SequenceCore::Uses(const void* key, const GameObject* object) const {
    if (target.Matches(key, object))
        return true;
    for (const Item& item : items_) {
        if (item.core->Uses(key, object))
            return true;
    }
    return false;
}

void SequenceCore::Visit(Item& item, double local, bool back) {
    TweenCore& child = *item.core;
    if (child.killed())
        return;
    const double t = local - item.start;
    if (!back) {
        if (t < 0 || child.completed())
            return;
        child.Goto(std::min(t, child.TotalDuration()));
        return;
    }
    // Backwards the earlier parts come last: a part that does not move must not show its
    // state over the later ones that do.
    const double at = std::clamp(t, 0.0, child.TotalDuration());
    if (child.started() && at != child.position())
        child.Goto(at);
}

void SequenceCore::Render(double cycleTime) {
    const double cycle = CycleDuration();
    double local = cycleTime;
    if (ease != Ease::Linear && cycle > 0)
        local = EaseValue(ease, static_cast<float>(cycleTime / cycle)) * cycle;
    if (local < lastLocal_) {
        lastLocal_ = local;
        for (size_t i = items_.size(); i-- > 0 && !killed();)
            Visit(items_[i], local, true);
        return;
    }
    // A long frame may cross several starts and ends: stop at each, in time order, so a
    // callback due at 0.25 s fires before a tween ending at 0.5 s completes.
    std::vector<double> stops;
    for (const Item& item : items_) {
        const double start = item.start;
        for (double at : {start, start + item.core->delay, start + item.core->TotalDuration()}) {
            if (at > lastLocal_ && at < local)
                stops.push_back(at);
        }
    }
    lastLocal_ = local;
    const auto visitAll = [this](double at) {
        for (size_t i = 0; i < items_.size() && !killed(); ++i)
            Visit(items_[i], at, false);
    };
    if (stops.empty()) {
        visitAll(local);  // most frames cross none, and then allocate nothing
        return;
    }
    std::sort(stops.begin(), stops.end());
    stops.push_back(local);
    for (double at : stops)
        visitAll(at);
}

void SequenceCore::ShowStart() {
    // Latest first, so that the earliest part's start state is the one left showing.
    for (size_t i = items_.size(); i-- > 0;)
        items_[i].core->Rewind(true);
    lastLocal_ = 0;
}

void SequenceCore::OnLoopRestart(int loop) {
    if (loopType == LoopType::Restart) {
        ShowStart();
        return;
    }
    // Yoyo: the backward pass left every part at its start; let the next forward pass fire
    // the callbacks again. Backward passes fire none.
    if (loop % 2 == 0) {
        for (Item& item : items_)
            item.core->Rewind(false);
        lastLocal_ = 0;
    }
}

}  // namespace engine
