/*
 * Gives the platform tests a running engine whose time moves only when a test steps it, and a
 * listener that records the messages sent to a named game object. A test builds the world first,
 * hangs a receiver on the object the messages are addressed to, then steps frames and reads what
 * was heard and when.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace platformtest {

// A fresh engine over the real assets with the device clock fixed; frames are stepped by hand.
class SimWorld {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    SimWorld() {
        engine::Resources::SetRoot(ACORN_ASSETS_DIR);
        engine::Clock::SetFixed(engine::DateTime(2024, 3, 7, 10, 0, 0));
        engine::Application::ResetQuit();
        engine_ = std::make_unique<engine::Engine>();
    }
    ~SimWorld() {
        // The engine goes first, so its teardown still runs under the fixed clock.
        engine_.reset();
        engine::Application::ResetQuit();
        engine::Clock::UseSystem();
    }
    void Step() {
        engine::Input::BeginFrame();
        engine_->Step(kFrame);
    }
    void StepSeconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a quotient a hair under a whole number loses
        // none: 1.9 seconds make 114 steps.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5); i < n; ++i)
            Step();
    }

  private:
    std::unique_ptr<engine::Engine> engine_;
};

// Stands where the library's messages arrive and notes each one with the game time it came.
class Receiver : public engine::Component {
  public:
    struct Heard {
        std::string method;
        std::string text;
        double at;
    };

    void Listen(const std::vector<std::string>& methods) {
        for (const std::string& method : methods) {
            // The name is captured by copy because the handler outlives the list the caller passed
            // in.
            OnMessage(method, [this, method](const std::string& text) {
                heard.push_back({method, text, engine::Time::realtimeSinceStartup()});
            });
        }
    }
    int Count(const std::string& method) const {
        int n = 0;
        for (const Heard& h : heard)
            n += h.method == method ? 1 : 0;
        return n;
    }

    std::vector<Heard> heard;
};

inline Receiver* MakeReceiver(const std::string& objectName,
                              const std::vector<std::string>& methods) {
    auto* receiver = engine::GameObject::Create(objectName)->AddComponent<Receiver>();
    receiver->Listen(methods);
    return receiver;
}

}  // namespace platformtest
