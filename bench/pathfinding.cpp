// Path requests across a 200 x 120 floor with scattered obstacles, and a full rescan.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "engine/path/PathFinder.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::Vec2;

// Builds a reproducible floor of random boxes and walls, times repeated scans of it, then times
// path requests one by one between walkable points. The finder keeps the last scan, which the
// walkability checks and the searches rely on, so scanning comes first. A shared callback gathers
// failures and waypoints while the loop around it gathers times.
constexpr int kRequests = 2000;
constexpr int kRescans = 300;

double MicrosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

}  // namespace

int main() {
    // 200 x 120 nodes of 0.1 world units: a floor of 20 x 12.
    const engine::GridSettings settings{{0, 0}, 20, 12, 0.1f, 0.1f};
    engine::PathFinder finder(settings);
    std::mt19937 random(20240611);
    std::uniform_real_distribution<float> x(-10, 10), y(-6, 6), size(0.2f, 1.2f);
    std::vector<engine::Rect> obstacles;
    for (int i = 0; i < 90; ++i) {
        // Braced values are evaluated left to right, so the draws come in a fixed order; adding or
        // moving one changes the obstacles and pairs that follow.
        obstacles.push_back({x(random), y(random), size(random), size(random)});
    }
    // A few long walls with gaps make the searches go round instead of straight.
    for (int i = 0; i < 6; ++i) {
        const float wallX = -8.5f + static_cast<float>(i) * 3.4f;
        const float gap = y(random) * 0.8f;
        // The two pieces leave an opening two units tall around gap. With gap 2 the lower one runs
        // from -6 to 1 and the upper from 3 to 6. Scaling by 0.8 keeps gap within 4.8 of zero, so
        // both heights stay positive.
        obstacles.push_back({wallX, -6, 0.2f, gap + 6 - 1.0f});
        obstacles.push_back({wallX, gap + 1.0f, 0.2f, 6 - gap - 1.0f});
    }

    finder.Scan(obstacles);  // warm
    const Clock::time_point scanStart = Clock::now();
    for (int i = 0; i < kRescans; ++i) {
        finder.Scan(obstacles);
    }
    const double rescanUs = MicrosSince(scanStart) / kRescans;

    std::vector<std::pair<Vec2, Vec2>> pairs;
    while (static_cast<int>(pairs.size()) < kRequests) {
        const Vec2 from{x(random), y(random)}, to{x(random), y(random)};
        // Pairs with a blocked end are drawn again, so the failures counted later do not come from
        // such ends.
        if (finder.Graph().IsWalkableAt(from) && finder.Graph().IsWalkableAt(to)) {
            pairs.emplace_back(from, to);
        }
    }
    int errors = 0;
    size_t waypoints = 0;
    const auto onDone = [&](const engine::PathResult& r) {
        errors += r.error ? 1 : 0;
        waypoints += r.waypoints.size();
    };
    // Warm the search buffers, then time each request from queueing to its answer.
    finder.RequestPath(pairs[0].first, pairs[0].second, onDone);
    finder.ProcessRequests();
    // Drops what the warming request added through onDone, leaving only the timed requests in the
    // totals.
    errors = 0;
    waypoints = 0;
    std::vector<double> requestUs;
    for (const auto& [from, to] : pairs) {
        const Clock::time_point start = Clock::now();
        finder.RequestPath(from, to, onDone);
        finder.ProcessRequests();
        requestUs.push_back(MicrosSince(start));
    }
    double total = 0;
    for (const double us : requestUs) {
        total += us;
    }
    std::sort(requestUs.begin(), requestUs.end());

    std::printf("path_grid_nodes: %d nodes\n", finder.Graph().NodeCount());
    std::printf("path_request_us: %.2f us\n", total / kRequests);
    // Needs the ascending sort above: index 1900 of 2000 has 99 entries after it.
    std::printf("path_request_p95_us: %.2f us\n", requestUs[kRequests * 95 / 100]);
    std::printf("path_request_unreachable: %d requests\n", errors);
    // The divisor is the number of answered requests, held at 1 or more so that a run where all
    // fail does not divide by zero.
    std::printf("path_waypoints_mean: %.2f waypoints\n",
                static_cast<double>(waypoints) / std::max(1, kRequests - errors));
    std::printf("path_rescan_us: %.2f us\n", rescanUs);
    return 0;
}
