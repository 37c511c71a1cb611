/*
 * Keeps at most one request per walking object waiting at the path-finder and passes on only its
 * answer. Each start or cancel raises ticket_, and the queued callback compares the number it
 * captured before it calls onDone.
 */
#include "engine/path/Seeker.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

REGISTER_COMPONENT(Seeker) {}

PathRequestId Seeker::StartPath(Vec2 target, PathCallback onDone) {
    return StartPath(transform().position().xy(), target, std::move(onDone));
}

PathRequestId Seeker::StartPath(Vec2 from, Vec2 target, PathCallback onDone) {
    CancelCurrentPath();
    PathFinder* finder = PathFinder::Instance();
    if (finder == nullptr) {
        Log::Error("Seeker on '" + name() + "': no path-finder in the scene");
        return 0;
    }
    finder_ = finder;
    const uint64_t ticket = ++ticket_;
    pending_ = finder->RequestPath(
        from, target,
        [self = Ref<Seeker>(this), ticket, onDone = std::move(onDone)](const PathResult& result) {
            Seeker* seeker = self.get();
            if (seeker == nullptr || seeker->IsDestroyed() || seeker->ticket_ != ticket) {
                return;
            }
            // Cleared before the callback, so that a new path started inside onDone keeps its id
            // in pending_.
            seeker->pending_ = 0;
            if (onDone) {
                onDone(result);
            }
        });
    return pending_;
}

void Seeker::CancelCurrentPath() {
    ++ticket_;
    // The cancel goes to the finder that took the request, which need not be the current
    // Instance().
    if (pending_ != 0 && finder_) {
        finder_->CancelRequest(pending_);
    }
    pending_ = 0;
}

void Seeker::OnDestroy() {
    CancelCurrentPath();
}

}  // namespace engine
