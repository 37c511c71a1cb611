/*
 * Hands out the counter record held by the running Engine as a service, adding an empty one on the
 * first call.
 */
#include "game/run/RunState.h"

#include <memory>
#include <stdexcept>

#include "engine/core/Engine.h"

RunState& RunState::Instance() {
    if (!engine::Engine::HasCurrent())
        throw std::logic_error("the run state needs a running Engine");
    engine::Engine& engine = engine::Engine::Current();
    if (RunState* state = engine.FindService<RunState>())
        return *state;
    return engine.AddService(std::make_shared<RunState>());
}
