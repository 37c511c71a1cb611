#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

constexpr double kFrame = 1.0 / 60.0;

// A fresh engine with a screen of the reference size (one screen pixel per canvas unit), or of
// the given size, and a clean pointer.
class UiTest : public ::testing::Test {
  protected:
    explicit UiTest(int width = 1080, int height = 1920) { engine::Screen::Set(width, height); }
    ~UiTest() override {
        engine::Input::Reset();
        engine::Screen::Set(540, 960);
    }
    void SetUp() override { engine::Input::Reset(); }

    engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
        return go;
    }
    // A rectangle anchored at the parent's centre.
    engine::RectTransform* MakeRect(engine::GameObject* parent, const std::string& name,
                                    engine::Vec2 position, engine::Vec2 size) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }
    engine::Image* MakeImage(engine::GameObject* parent, const std::string& name,
                             engine::Vec2 position, engine::Vec2 size) {
        return MakeRect(parent, name, position, size)->gameObject().AddComponent<engine::Image>();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::Input::BeginFrame();
            engine_.Step(kFrame);
        }
    }
    // Pointer steps with the mouse, screen pixels from the bottom-left.
    void Press(engine::Vec2 at) {
        engine::Input::BeginFrame();
        engine::Input::SetMousePosition(at);
        engine::Input::PressMouse(0);
        engine_.Step(kFrame);
    }
    void MoveTo(engine::Vec2 at) {
        engine::Input::BeginFrame();
        engine::Input::SetMousePosition(at);
        engine_.Step(kFrame);
    }
    void Release(engine::Vec2 at) {
        engine::Input::BeginFrame();
        engine::Input::SetMousePosition(at);
        engine::Input::ReleaseMouse(0);
        engine_.Step(kFrame);
    }
    void Tap(engine::Vec2 at) {
        Press(at);
        Release(at);
    }
    // Press, move in `steps` even steps to `to`, release there.
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 10) {
        Press(from);
        for (int i = 1; i <= steps; ++i)
            MoveTo(engine::Vec2::Lerp(from, to, static_cast<float>(i) / steps));
        Release(to);
    }

    // The name of the topmost UI object at a screen point, or "" for none.
    std::string HitAt(engine::Vec2 at);
    // This frame's UI as the draw list gets it.
    engine::DrawList Draw() {
        engine::DrawList list;
        engine::UiSystem::Current().Draw(list);
        return list;
    }

    engine::Engine engine_;
};

}  // namespace uitest
