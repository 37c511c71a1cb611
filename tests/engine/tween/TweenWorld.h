#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace tweentest {

constexpr double kFrame = 1.0 / 60.0;

// An Engine with one object to tween, stepped in whole frames.
struct TweenWorld {
    engine::Engine engine;
    engine::GameObject* object = engine::GameObject::Create("thing");
    std::vector<std::string> log;

    engine::Transform& transform() { return object->transform(); }
    void Frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i)
            engine.Step(dt);
    }
    // Whole frames of `dt` covering `seconds`.
    void Seconds(double seconds, double dt = kFrame) {
        Frames(static_cast<int>(seconds / dt + 0.5), dt);
    }
    std::function<void()> Note(std::string text) {
        return [this, text] { log.push_back(text); };
    }
};

}  // namespace tweentest
