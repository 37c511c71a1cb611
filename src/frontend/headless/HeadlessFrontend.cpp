/*
 * Drives the engine in fixed steps with no wait between them and records how long each took. Every
 * pass opens the input frame, runs the hook and then steps the engine, so input fed by the hook is
 * in place for that step.
 */
#include "frontend/headless/HeadlessFrontend.h"

#include <chrono>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace frontend {

void HeadlessFrontend::Run(engine::Engine& engine, double seconds,
                           const std::function<void()>& beforeFrame) {
    using Clock = std::chrono::steady_clock;
    while (!engine::Application::quitRequested()) {
        // Tested before stepping, so a limit already reached runs no step; the tolerance keeps
        // rounding in the summed 1/60 steps from adding an extra one.
        if (seconds >= 0 && engine::Time::time() >= seconds - 1e-9)
            break;
        engine::Input::BeginFrame();
        if (beforeFrame)
            beforeFrame();
        // Only the step is timed; the hook's work stays out of the statistics.
        const auto start = Clock::now();
        engine.Step(kStep);
        const auto end = Clock::now();
        stats_.Add(std::chrono::duration<double, std::micro>(end - start).count());
    }
}

}  // namespace frontend
