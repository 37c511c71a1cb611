#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {

class Component;

// Drives the routines of all components. A routine runs its first step when started, then
// resumes in the routine phase of the frame (or at the end of the frame) once its wait is over.
class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineId Start(Component* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component* owner);
    void StopEverything();
    bool IsRunning(RoutineId id) const;
    size_t Count() const;

    void ResumeFrame();
    void ResumeEndOfFrame();

  private:
    struct Entry {
        RoutineId id = 0;
        RoutineId parent = 0;
        RoutineId child = 0;
        Ref<Component> owner;
        const Component* ownerKey = nullptr;
        Routine::Handle handle;
        bool stopped = false;
        bool running = false;
        uint64_t endResumeFrame = 0;
        // The promise's wait as the last step left it: checking every routine twice a frame
        // then stays out of the coroutine frames (the condition is still asked there).
        RoutineWait::Kind waitKind = RoutineWait::Kind::None;
        uint64_t suspendFrame = 0;
        double until = 0;
    };

    RoutineId Add(const Component* ownerKey, Ref<Component> owner, Routine::Handle h,
                  RoutineId parent);
    void Step(Entry& entry);
    void Finish(Entry& entry);
    void StopEntry(Entry& entry);
    void MarkStopped(Entry& entry) {
        entry.stopped = true;
        anyStopped_ = true;
    }
    bool WaitOver(const Entry& entry) const;
    void Compact();
    Entry* FindEntry(RoutineId id) const;

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<RoutineId, Entry*> byId_;
    RoutineId nextId_ = 1;
    bool anyStopped_ = false;  // an entry may wait for Compact
};

}  // namespace engine
