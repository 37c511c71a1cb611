/*
 * Collects path requests in a queue and answers them in one batch from a hook in the engine's
 * AfterUpdate phase. An answer first moves both ends to walkable nodes, then tries a straight
 * line, and only when that is blocked runs a grid search whose node path is smoothed into
 * waypoints. Recent searches are kept and matched by graph version, so a change of version makes
 * them miss. Scene fields land in the settings first; Awake builds the graph from them, and Start
 * then scans the colliders.
 */
#include "engine/path/PathFinder.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/path/SmoothPath.h"

namespace engine {

namespace {

// Not owned: set by the constructor and again by Awake, cleared by the destructor or OnDestroy of
// the object it points to.
PathFinder* gInstance = nullptr;

std::string Describe(Vec2 p) {
    std::ostringstream text;
    text << '(' << p.x << ", " << p.y << ')';
    return text.str();
}

PathResult Failure(std::string text) {
    PathResult result;
    result.error = true;
    result.errorText = std::move(text);
    return result;
}

float ReadPositive(const Json& v, const FieldContext& c) {
    const float value = fieldio::ReadFloat(v, c);
    if (!(value > 0)) {
        c.Fail("must be above 0");
    }
    return value;
}

}  // namespace

REGISTER_COMPONENT(PathFinder) {
    type.Custom("center", [](PathFinder& p, const Json& v, const FieldContext& c) {
        p.grid.center = fieldio::ReadVec2(v, c);
    });
    type.Custom("width", [](PathFinder& p, const Json& v, const FieldContext& c) {
        p.grid.width = ReadPositive(v, c);
    });
    type.Custom("height", [](PathFinder& p, const Json& v, const FieldContext& c) {
        p.grid.height = ReadPositive(v, c);
    });
    type.Custom("nodeSize", [](PathFinder& p, const Json& v, const FieldContext& c) {
        p.grid.nodeSize = ReadPositive(v, c);
    });
    type.Custom("collisionDiameter", [](PathFinder& p, const Json& v, const FieldContext& c) {
        const float value = fieldio::ReadFloat(v, c);
        if (!(value >= 0)) {
            c.Fail("must be 0 or more");
        }
        p.grid.collisionDiameter = value;
    });
    type.Field("scanOnStart", &PathFinder::scanOnStart);
}

// Copies the settings of a default-built graph, so grid and graph_ start out equal and Awake
// rebuilds only when the scene changed something.
PathFinder::PathFinder() : PathFinder(GridGraph().Settings()) {}

PathFinder::PathFinder(const GridSettings& settings) : grid(settings), graph_(settings) {
    gInstance = this;
}

PathFinder::~PathFinder() {
    if (gInstance == this) {
        gInstance = nullptr;
    }
}

PathFinder* PathFinder::Instance() {
    return gInstance;
}

void PathFinder::Configure(const GridSettings& settings) {
    // The graph is built first: if its constructor throws on bad settings, grid and graph_ both
    // stay as they were.
    graph_ = GridGraph(settings);
    grid = settings;
}

void PathFinder::Awake() {
    gInstance = this;
    if (grid != graph_.Settings()) {  // the scene file set a grid
        try {
            Configure(grid);
        } catch (const std::invalid_argument& e) {
            throw std::invalid_argument("PathFinder on '" + name() + "': " + e.what());
        }
    }
}

void PathFinder::OnEnable() {
    if (frameHook_ == 0) {
        frameHook_ = Engine::Current().AddPhaseHandler(Engine::Phase::AfterUpdate,
                                                       [this] { ProcessRequests(); });
    }
}

void PathFinder::Start() {
    if (scanOnStart) {
        ScanFromColliders();
    }
}

void PathFinder::ScanFromColliders() {
    obstacles_.clear();
    BoxCollider2D::ForEachActive([this](BoxCollider2D& collider) {
        if (collider.IsObstacle()) {
            obstacles_.push_back(collider.WorldBounds());
        }
    });
    graph_.Scan(obstacles_);
}

void PathFinder::OnDisable() {
    // The engine may already be gone at shutdown; the id is cleared either way, so a later enable
    // registers anew. Queued requests stay and wait for the next ProcessRequests.
    if (frameHook_ != 0 && Engine::HasCurrent()) {
        Engine::Current().RemovePhaseHandler(frameHook_);
    }
    frameHook_ = 0;
}

void PathFinder::OnDestroy() {
    if (gInstance == this) {
        gInstance = nullptr;
    }
}

PathRequestId PathFinder::RequestPath(Vec2 from, Vec2 to, PathCallback onDone) {
    // Counting up before use makes the first id 1, which keeps 0 free to mean no request.
    const PathRequestId id = ++lastId_;
    queued_.push_back({id, from, to, std::move(onDone)});
    return id;
}

bool PathFinder::CancelRequest(PathRequestId id) {
    const auto match = [id](const Request& r) { return r.id == id; };
    const auto queued = std::find_if(queued_.begin(), queued_.end(), match);
    if (queued != queued_.end()) {
        queued_.erase(queued);
        return true;
    }
    // Inside ProcessRequests the batch is being walked by index: mark, don't erase.
    const auto answering = std::find_if(answering_.begin(), answering_.end(), match);
    if (answering != answering_.end()) {
        answering->id = 0;
        answering->onDone = nullptr;
        return true;
    }
    return false;
}

bool PathFinder::IsPending(PathRequestId id) const {
    const auto match = [id](const Request& r) { return r.id == id; };
    // Answered and cancelled entries in the running batch carry id 0, so asking for 0 would
    // otherwise match them.
    return id != 0 && (std::any_of(queued_.begin(), queued_.end(), match) ||
                       std::any_of(answering_.begin(), answering_.end(), match));
}

size_t PathFinder::PendingCount() const {
    const auto live = [](const Request& r) { return r.id != 0; };
    return queued_.size() +
           static_cast<size_t>(std::count_if(answering_.begin(), answering_.end(), live));
}

void PathFinder::ProcessRequests() {
    if (!answering_.empty()) {
        return;  // called again from inside a callback; the outer call finishes the batch
    }
    // Swapping leaves queued_ empty for requests made by callbacks, so they neither grow the batch
    // being walked nor get answered in it.
    answering_.swap(queued_);
    for (size_t i = 0; i < answering_.size(); ++i) {
        if (answering_[i].id == 0) {
            continue;
        }
        const PathResult result = FindPath(answering_[i].from, answering_[i].to);
        PathCallback onDone = std::move(answering_[i].onDone);
        answering_[i].id = 0;  // answered: no longer pending, cannot be cancelled
        if (onDone) {
            onDone(result);
        }
    }
    answering_.clear();
}

// A failed search is kept too, so asking again for an unreachable goal costs no new search while
// the graph is unchanged. The returned reference is good until the next call, which may overwrite
// or move the slot.
const PathFinder::Route& PathFinder::Search(GridNode start, GridNode goal) {
    const uint64_t version = graph_.version();
    const int from = graph_.Index(start);
    const int to = graph_.Index(goal);
    for (const Route& r : routes_) {
        if (r.graphVersion == version && r.start == from && r.goal == to)
            return r;
    }
    if (routes_.size() < kKeptRoutes)
        routes_.emplace_back();
    // While the list fills, nextRoute_ is the index of the slot just added; once there are 32 it
    // has wrapped to 0, and the 33rd different search overwrites the first.
    Route& route = routes_[nextRoute_];
    nextRoute_ = (nextRoute_ + 1) % kKeptRoutes;
    route.graphVersion = version;
    route.start = from;
    route.goal = to;
    route.found = search_.Search(graph_, start, goal, route.nodes);
    return route;
}

PathResult PathFinder::FindPath(Vec2 from, Vec2 to) {
    // A point off the grid or on a blocked node walks from / to the nearest walkable node.
    const std::optional<GridNode> start = graph_.NearestWalkable(from);
    const std::optional<GridNode> goal = graph_.NearestWalkable(to);
    if (!start || !goal) {
        return Failure("no path from " + Describe(from) + " to " + Describe(to) +
                       ": the grid has no walkable node");
    }
    const Vec2 startPoint = graph_.IsWalkableAt(from) ? from : graph_.NodeToWorld(*start);
    const Vec2 goalPoint = graph_.IsWalkableAt(to) ? to : graph_.NodeToWorld(*goal);

    PathResult result;
    // The raw start leads when the walker first has to step onto the grid: from a blocked node
    // with a walkable goal in sight, the waypoints are from, the node centre, then to.
    if (startPoint != from) {
        result.waypoints.push_back(from);
    }
    if (*start == *goal || graph_.HasLineOfSight(startPoint, goalPoint)) {
        result.waypoints.push_back(startPoint);
        if (goalPoint != startPoint) {
            result.waypoints.push_back(goalPoint);
        }
        return result;
    }
    const Route& route = Search(*start, *goal);
    if (!route.found) {
        return Failure("no path from " + Describe(from) + " to " + Describe(to) +
                       ": the goal cannot be reached");
    }
    rawPoints_.clear();
    rawPoints_.push_back(startPoint);
    // The first and last nodes are skipped because the exact start and goal points take their
    // place: a route of 5 nodes gives 3 centres between the two ends.
    for (size_t i = 1; i + 1 < route.nodes.size(); ++i) {
        rawPoints_.push_back(graph_.NodeToWorld(route.nodes[i]));
    }
    rawPoints_.push_back(goalPoint);
    const std::vector<Vec2> smooth = SmoothPath(graph_, rawPoints_);
    result.waypoints.insert(result.waypoints.end(), smooth.begin(), smooth.end());
    return result;
}

}  // namespace engine
