#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

using Kind = RoutineWait::Kind;

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.valid())
        return 0;
    return Add(owner, Ref<Component>(owner), routine.Release(), 0);
}

RoutineId RoutineScheduler::Add(const Component* ownerKey, Ref<Component> owner, Routine::Handle h,
                                RoutineId parent) {
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->parent = parent;
    entry->owner = owner;
    entry->ownerKey = ownerKey;
    entry->handle = h;
    Entry& ref = *entry;
    byId_[ref.id] = &ref;
    entries_.push_back(std::move(entry));
    Step(ref);
    return ref.id;
}

RoutineScheduler::Entry* RoutineScheduler::FindEntry(RoutineId id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

void RoutineScheduler::Step(Entry& entry) {
    if (entry.stopped || !entry.handle || entry.handle.done())
        return;
    entry.running = true;
    entry.handle.resume();
    entry.running = false;
    auto& promise = entry.handle.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            Log::Error(std::string("Routine stopped by an error: ") + e.what());
        } catch (...) {
            Log::Error("Routine stopped by an unknown error");
        }
        promise.error = nullptr;
        StopEntry(entry);
        return;
    }
    if (entry.stopped)
        return;  // stopped itself while running
    if (entry.handle.done()) {
        Finish(entry);
        return;
    }
    if (promise.wait.kind == Kind::Child && promise.child) {
        Routine::Handle child = std::exchange(promise.child, {});
        const RoutineId parentId = entry.id;
        // Add may grow entries_, but Entry objects are heap-held so `entry` stays valid.
        entry.child = Add(entry.ownerKey, entry.owner, child, parentId);
    }
}

void RoutineScheduler::Finish(Entry& entry) {
    entry.stopped = true;
    if (entry.parent != 0) {
        Entry* parent = FindEntry(entry.parent);
        if (parent != nullptr && !parent->stopped) {
            parent->child = 0;
            parent->handle.promise().wait = {};
            Step(*parent);
        }
    }
}

void RoutineScheduler::StopEntry(Entry& entry) {
    if (entry.stopped)
        return;
    entry.stopped = true;
    if (entry.child != 0) {
        if (Entry* child = FindEntry(entry.child))
            StopEntry(*child);
    }
    if (entry.parent != 0) {
        // A nested routine that fails or is stopped takes its waiting parent with it.
        if (Entry* parent = FindEntry(entry.parent))
            StopEntry(*parent);
    }
}

void RoutineScheduler::Stop(RoutineId id) {
    if (Entry* e = FindEntry(id))
        StopEntry(*e);
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& e : entries_) {
        if (e->ownerKey == owner)
            StopEntry(*e);
    }
}

void RoutineScheduler::StopEverything() {
    for (auto& e : entries_)
        e->stopped = true;
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    const Entry* e = FindEntry(id);
    return e != nullptr && !e->stopped;
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

bool RoutineScheduler::Ready(const Entry& entry, bool endOfFrame) const {
    if (entry.stopped || entry.running || !entry.handle || entry.handle.done())
        return false;
    if (!entry.owner)
        return false;
    const RoutineWait& w = entry.handle.promise().wait;
    const uint64_t frame = Time::frameCount();
    if (endOfFrame)
        return w.kind == Kind::EndOfFrame && entry.endResumeFrame != frame;
    if (w.suspendFrame >= frame)
        return false;
    switch (w.kind) {
        case Kind::Seconds:
            return Time::time() >= w.until;
        case Kind::RealSeconds:
            return Time::realtimeSinceStartup() >= w.until;
        case Kind::NextFrame:
            return true;
        case Kind::Condition:
            return !w.condition || w.condition();
        default:
            return false;
    }
}

void RoutineScheduler::ResumeFrame() {
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (!e.stopped && !e.owner)
            StopEntry(e);
        if (Ready(e, false))
            Step(e);
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (Ready(e, true)) {
            e.endResumeFrame = Time::frameCount();
            Step(e);
        }
    }
    Compact();
}

void RoutineScheduler::Compact() {
    auto dead = [](const std::unique_ptr<Entry>& e) { return e->stopped && !e->running; };
    for (auto& e : entries_) {
        if (dead(e)) {
            byId_.erase(e->id);
            if (e->handle)
                e->handle.destroy();
            e->handle = {};
        }
    }
    std::erase_if(entries_, dead);
}

}  // namespace engine
