/*
 * Steps each routine once inside Start, then again from ResumeFrame or ResumeEndOfFrame when its
 * wait is over. A nested routine gets an entry of its own, linked to its parent by id; when it
 * finishes, the parent goes on at once, and when it fails or is stopped, the parent stops too.
 * Stopping only marks an entry; Compact later destroys the coroutine and frees the entry.
 */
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

// Returns 0 for an empty routine; real ids begin at 1. The first step runs before the id is
// returned, so the routine may already have ended by then.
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
    // Registered in both containers before the first step, because that step can finish the
    // routine or stop it through its owner, and both need to find the entry.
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
    // While set, WaitOver refuses to resume the routine again and Compact leaves its coroutine
    // frame alone, even if it stops itself.
    entry.running = true;
    entry.handle.resume();
    entry.running = false;
    auto& promise = entry.handle.promise();
    entry.waitKind = promise.wait.kind;
    entry.suspendFrame = promise.wait.suspendFrame;
    entry.until = promise.wait.until;
    // An exception from the body was caught by the promise, so it surfaces here as a log line and
    // does not reach the caller of Step.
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
    // The parent's wait kind stays Child, which neither resume phase acts on; Finish of the nested
    // routine is what steps it again.
    if (promise.wait.kind == Kind::Child && promise.child) {
        Routine::Handle child = std::exchange(promise.child, {});
        const RoutineId parentId = entry.id;
        // Add may grow entries_, but Entry objects are heap-held so `entry` stays valid.
        entry.child = Add(entry.ownerKey, entry.owner, child, parentId);
    }
}

void RoutineScheduler::Finish(Entry& entry) {
    MarkStopped(entry);
    if (entry.parent != 0) {
        Entry* parent = FindEntry(entry.parent);
        if (parent != nullptr && !parent->stopped) {
            parent->child = 0;
            parent->handle.promise().wait = {};
            // The parent resumes within the same call, so awaiting a nested routine that never
            // suspends costs no frame.
            Step(*parent);
        }
    }
}

void RoutineScheduler::StopEntry(Entry& entry) {
    if (entry.stopped)
        return;
    // Marked before following the links: parent and child point at each other, and the check above
    // ends the recursion.
    MarkStopped(entry);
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
        // Nested routines carry their parent's ownerKey, so they match here too.
        if (e->ownerKey == owner)
            StopEntry(*e);
    }
}

void RoutineScheduler::StopEverything() {
    for (auto& e : entries_)
        MarkStopped(*e);
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    const Entry* e = FindEntry(id);
    // A routine that is merely waiting counts as running; Entry::running is narrower and covers
    // only the resume itself.
    return e != nullptr && !e->stopped;
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

// The routine phase: the wait of a live routine that is not running is over. A routine whose
// coroutine is done has been stopped already (Step finishes it at once).
bool RoutineScheduler::WaitOver(const Entry& entry) const {
    // A wait begun in frame 7 can end in frame 8 at the earliest, whatever its kind.
    if (entry.running || !entry.handle || entry.suspendFrame >= Time::frameCount())
        return false;
    switch (entry.waitKind) {
        case Kind::Seconds:
            return Time::time() >= entry.until;
        case Kind::RealSeconds:
            return Time::realtimeSinceStartup() >= entry.until;
        case Kind::NextFrame:
            return true;
        case Kind::Condition: {
            const RoutineWait& w = entry.handle.promise().wait;
            // An empty condition counts as met.
            return !w.condition || w.condition();
        }
        default:
            return false;
    }
}

void RoutineScheduler::ResumeFrame() {
    // Routines started during the loop lie beyond this count; they have already had their first
    // step.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.stopped)
            continue;
        if (!e.owner) {
            // The owner is gone, so the routine ends without another step.
            StopEntry(e);
            continue;
        }
        if (WaitOver(e))
            Step(e);
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    const size_t count = entries_.size();
    const uint64_t frame = Time::frameCount();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        // The cheap fields first: most routines wait for something else.
        if (e.waitKind != Kind::EndOfFrame || e.stopped || e.running || !e.handle ||
            e.endResumeFrame == frame || !e.owner)
            continue;
        // Set before the step, so a routine that waits for the end of the frame again is not
        // resumed twice under one frame number.
        e.endResumeFrame = frame;
        Step(e);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    if (!anyStopped_)
        return;  // most frames: nothing ended
    anyStopped_ = false;
    auto dead = [](const std::unique_ptr<Entry>& e) { return e->stopped && !e->running; };
    for (auto& e : entries_) {
        if (dead(e)) {
            // The map holds plain pointers and the handle does not destroy its coroutine by
            // itself, so both are dealt with before the entry is erased.
            byId_.erase(e->id);
            if (e->handle)
                e->handle.destroy();
            e->handle = {};
        }
    }
    std::erase_if(entries_, dead);
    // One stopped while it ran waits for the next sweep.
    for (const auto& e : entries_)
        anyStopped_ = anyStopped_ || e->stopped;
}

}  // namespace engine
