#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/IPointerHandler.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace inputtest {

constexpr double kFrame = 1.0 / 60.0;

// Writes "name:down", "name:up" and "name:click" into a shared journal.
class TapLog : public engine::Component, public engine::IPointerHandler {
  public:
    std::vector<std::string>* log = nullptr;
    std::function<void(TapLog&)> onDown;  // extra work a handler may do on a press

    void OnPointerDown() override {
        Note("down");
        if (onDown)
            onDown(*this);
    }
    void OnPointerUp() override { Note("up"); }
    void OnPointerClick() override { Note("click"); }

  private:
    void Note(const char* what) { log->push_back(name() + ":" + what); }
};

// An Engine with a camera over a 600 × 1000 pixel screen (100 pixels a world unit, the world
// origin at the screen centre), boxes to tap, and the pointer fed frame by frame as the front
// end does.
class PointerWorld {
  public:
    engine::Engine engine;
    engine::Camera* camera = nullptr;
    std::vector<std::string> log;

    PointerWorld()
        : screenWidth_(engine::Screen::width()), screenHeight_(engine::Screen::height()) {
        engine::Input::Reset();
        engine::Screen::Set(600, 1000);
        camera = engine::GameObject::Create("MainCamera")->AddComponent<engine::Camera>();
        camera->orthographicSize = 5;
    }
    ~PointerWorld() {
        engine::Input::Reset();
        engine::Screen::Set(screenWidth_, screenHeight_);
    }

    engine::BoxCollider2D* Box(const std::string& name, engine::Vec2 at, engine::Vec2 size = {1, 1},
                               int sortingOrder = 0, float z = 0) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->transform().SetPosition({at.x, at.y, z});
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->size = size;
        box->sortingOrder = sortingOrder;
        o->AddComponent<TapLog>()->log = &log;
        return box;
    }

    engine::Vec2 ScreenOf(engine::Vec2 world) const {
        return camera->WorldToScreenPoint({world.x, world.y, 0}).xy();
    }

    void Press(engine::Vec2 world) {
        Frame([&] {
            engine::Input::SetMousePosition(ScreenOf(world));
            engine::Input::PressMouse(0);
        });
    }
    void Release(engine::Vec2 world) {
        Frame([&] {
            engine::Input::SetMousePosition(ScreenOf(world));
            engine::Input::ReleaseMouse(0);
        });
    }
    // Press and release within one frame.
    void Click(engine::Vec2 world) {
        Frame([&] {
            engine::Input::SetMousePosition(ScreenOf(world));
            engine::Input::PressMouse(0);
            engine::Input::ReleaseMouse(0);
        });
    }
    void Touch(engine::Vec2 world, engine::TouchPhase phase) {
        Frame([&] { engine::Input::SetTouches({engine::Touch{3, ScreenOf(world), {}, phase}}); });
    }
    // One frame; `feed` plays the front end's part.
    void Frame(const std::function<void()>& feed = {}) {
        engine::Input::BeginFrame();
        engine::Input::SetTouches({});
        if (feed)
            feed();
        engine.Step(kFrame);
    }

  private:
    int screenWidth_;
    int screenHeight_;
};

}  // namespace inputtest
