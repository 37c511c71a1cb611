#include "game/run/RunState.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Engine.h"

namespace {

// What one run counted and where its camera stood must not show in the next run: each Engine
// holds its own run state, and the same one for as long as it runs.
TEST(RunStateTest, EachEngineStartsANewRun) {
    {
        engine::Engine first;
        RunState& run = RunState::Instance();
        ++run.patients.treated;
        run.coins.acorns += 40;
        run.camera.screenIndex = 1;
        EXPECT_EQ(&RunState::Instance(), &run);
        EXPECT_EQ(RunState::Instance().patients.treated, 1);
    }
    engine::Engine second;
    const RunState& run = RunState::Instance();
    EXPECT_EQ(run.patients.treated, 0);
    EXPECT_EQ(run.coins.acorns, 0);
    EXPECT_EQ(run.camera.screenIndex, 0);
}

TEST(RunStateTest, WithoutARunningEngineThereIsNone) {
    EXPECT_THROW(RunState::Instance(), std::logic_error);
}

}  // namespace
