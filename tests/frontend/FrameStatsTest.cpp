#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "frontend/FrameStats.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// Counts every allocation of this test program, to see whether the timings grow with the run.
// (GCC takes the pair below for a mismatch once it inlines them into the library's calls.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

TEST(FrameStatsTest, PercentilesAreReadToWithinOnePercentAndTheMaximumExactly) {
    frontend::FrameStats stats;
    EXPECT_EQ(stats.Percentile(50), 0);
    for (int i = 1; i <= 1000; ++i)
        stats.Add(i);  // 1 .. 1000 µs
    stats.Add(250000.5);
    EXPECT_EQ(stats.count(), 1001u);
    EXPECT_NEAR(stats.Percentile(50), 501, 501 * 0.01);
    EXPECT_NEAR(stats.Percentile(99), 991, 991 * 0.01);
    EXPECT_DOUBLE_EQ(stats.Max(), 250000.5);
    EXPECT_DOUBLE_EQ(stats.Percentile(100), 250000.5);
    stats.Add(-3);  // a clock that stepped back counts as nothing
    EXPECT_LE(stats.Percentile(0), 1.01);
}

// A day of frames at 60 a second must not cost memory of its own.
TEST(FrameStatsTest, ALongRunTakesNoMemoryBeyondTheFixedHistogram) {
    auto stats = std::make_unique<frontend::FrameStats>();
    const long before = allocations.load();
    for (int i = 0; i < 5'184'000; ++i)
        stats->Add(100 + i % 900);
    EXPECT_EQ(allocations.load(), before);
    EXPECT_NEAR(stats->Percentile(50), 550, 550 * 0.01);
}

}  // namespace
