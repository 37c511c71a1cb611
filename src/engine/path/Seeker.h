#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/path/PathFinder.h"

namespace engine {

// The path request component of a walking object. Requests go through the scene's path-finder
// and are answered after the frame's updates; only the answer to the newest request is
// delivered, and none once the object is destroyed. Usable from the frame the object is
// created in, before its Start.
class Seeker : public Component {
  public:
    // From the object's position. Returns 0, logs and never calls back when the scene has no
    // path-finder.
    PathRequestId StartPath(Vec2 target, PathCallback onDone);
    PathRequestId StartPath(Vec2 from, Vec2 target, PathCallback onDone);
    // Drops the waiting request, if any: its callback is not called.
    void CancelCurrentPath();
    // No request of this seeker is waiting for its answer.
    bool IsDone() const { return pending_ == 0; }

    void OnDestroy() override;

  private:
    Ref<PathFinder> finder_;
    PathRequestId pending_ = 0;
    uint64_t ticket_ = 0;  // numbers the requests; an answer with an older number is stale
};

}  // namespace engine
