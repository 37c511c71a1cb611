#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/path/AStarSearch.h"
#include "engine/path/GridGraph.h"
#include "engine/path/PathResult.h"

namespace engine {

using PathRequestId = uint64_t;  // 0 is never a request
using PathCallback = std::function<void(const PathResult&)>;

// The floor's path-finder: one grid, requests queued during the frame and answered together
// after the frame's updates (ProcessRequests, hooked into the frame while enabled). The newest
// living one is reachable as Instance().
class PathFinder : public Component {
  public:
    PathFinder();
    explicit PathFinder(const GridSettings& settings);
    ~PathFinder() override;
    PathFinder(const PathFinder&) = delete;
    PathFinder& operator=(const PathFinder&) = delete;

    static PathFinder* Instance();

    // A new grid with every node walkable; pending requests stay queued.
    void Configure(const GridSettings& settings);
    // As the scene file sets it; Awake builds the grid when it differs from the current one.
    GridSettings grid;
    const GridGraph& Graph() const { return graph_; }
    GridGraph& Graph() { return graph_; }
    void Scan(std::span<const Rect> obstacles) { graph_.Scan(obstacles); }
    // Rescans from the world boxes of every active, enabled collider on the obstacle layer.
    void ScanFromColliders();
    // Scan from the colliders once the scene has started, before the first answers.
    bool scanOnStart = true;

    // Queues a request; `onDone` is called once, from a later ProcessRequests.
    PathRequestId RequestPath(Vec2 from, Vec2 to, PathCallback onDone);
    // The callback of a cancelled request is never called. False when the id is not pending.
    bool CancelRequest(PathRequestId id);
    bool IsPending(PathRequestId id) const;
    size_t PendingCount() const;
    // Answers every request queued before the call. Requests made by the callbacks wait for
    // the next call.
    void ProcessRequests();

    // Searches at once, without the queue.
    PathResult FindPath(Vec2 from, Vec2 to);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct Request {
        PathRequestId id = 0;
        Vec2 from;
        Vec2 to;
        PathCallback onDone;
    };

    // Guests walk the same few routes again and again: the searches made on the grid as it
    // stands are kept, a few, the oldest replaced first.
    struct Route {
        uint64_t graphVersion = 0;
        int start = -1;
        int goal = -1;
        bool found = false;
        std::vector<GridNode> nodes;
    };
    static constexpr size_t kKeptRoutes = 32;
    const Route& Search(GridNode start, GridNode goal);

    GridGraph graph_;
    AStarSearch search_;
    std::vector<Route> routes_;
    size_t nextRoute_ = 0;
    std::vector<Vec2> rawPoints_;
    std::vector<Rect> obstacles_;
    std::vector<Request> queued_;
    std::vector<Request> answering_;  // the batch ProcessRequests is working through
    PathRequestId lastId_ = 0;
    int frameHook_ = 0;
};

}  // namespace engine
