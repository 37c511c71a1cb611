#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/skeletal/SkeletonData.h"

namespace engine {

// One animation set or queued on a track of an AnimationState. Held by shared_ptr so a caller
// can keep it across frames and attach its completion handler.
struct TrackEntry {
    const AnimationData* animation = nullptr;  // owned by the state's skeleton data
    int track = 0;
    bool loop = false;
    float trackTime = 0;  // seconds played, after time scale; negative while a delay runs
    int completions = 0;  // loops completed (a once animation completes once)

    // Called at the end of every loop (looped) or once at the end (once); may set animations.
    std::function<void(TrackEntry&)> onComplete;

    const std::string& name() const { return animation->name; }
    float duration() const { return animation->duration; }
    bool IsComplete() const { return completions > 0; }

    // Cross-fade from the entry this one replaced.
    std::shared_ptr<TrackEntry> mixingFrom;
    float mixTime = 0;
    float mixDuration = 0;

    // A queued entry starts when the entry before it reaches this track time.
    float startAfter = 0;
};

}  // namespace engine
