#pragma once

// A small headless hospital floor for the floor and economy tests: a fresh engine over the real
// assets and design tables, an in-memory preference store, a fixed clock and seed, an audio
// backend that remembers what it played, and helpers that build just the pieces a case needs
// (camera, HUD counters, walk grid, facilities) and feed the pointer.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../FrameStepper.h"
#include "../RecordingAudio.h"
#include "engine/assets/Resources.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/Input.h"
#include "engine/input/Layers.h"
#include "engine/path/PathFinder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/DataManager.h"
#include "game/debug/GameState.h"
#include "game/framework/GuideManager.h"
#include "game/framework/HandleManager.h"
#include "game/ui/UIControl.h"

namespace floortest {

using gametest::kFrame;

using gametest::RecordingAudio;

// How often a notification kind was raised since the state was reset.
inline int NotifyCount(const std::string& kind) {
    for (const auto& [name, count] : HandleManager::NotifyCounts()) {
        if (name == kind)
            return count;
    }
    return 0;
}

inline void ResetFloorState() {
    GameState::Reset();
    GuideManager::guideIndex = GuideManager::kSwitchedOff;
    GuideManager::isDoGuide = false;
    engine::Input::Reset();
    engine::Input::multiTouchEnabled = true;
}

class FloorWorld : public gametest::FrameStepper {
  public:
    FloorWorld() {
        engine::Resources::SetRoot(ACORN_ASSETS_DIR);
        engine::PlayerPrefs::UseMemory();
        engine::Clock::SetFixed(engine::DateTime(2024, 3, 7, 10, 0, 0));
        engine::Random::InitState(7);
        engine::Screen::Set(540, 960);
        audio = std::make_shared<RecordingAudio>();
        engine::AudioBackend::Install(audio);
        engine::Log::SetSink([this](engine::Log::Level level, std::string_view line) {
            if (level == engine::Log::Level::Error)
                errors.emplace_back(line);
        });
        ResetFloorState();
        engine_ = std::make_unique<engine::Engine>();
    }
    ~FloorWorld() {
        engine_.reset();
        ResetFloorState();
        engine::AudioBackend::Install(nullptr);
        engine::Log::SetSink({});
        engine::Clock::UseSystem();
    }
    FloorWorld(const FloorWorld&) = delete;
    FloorWorld& operator=(const FloorWorld&) = delete;

    // Mouse button 0 at a screen point (pixels, origin bottom-left).
    void MouseDown(engine::Vec2 at) {
        Step([at] {
            engine::Input::SetMousePosition(at);
            engine::Input::PressMouse(0);
        });
    }
    void MouseMove(engine::Vec2 at) {
        Step([at] { engine::Input::SetMousePosition(at); });
    }
    void MouseUp(engine::Vec2 at) {
        Step([at] {
            engine::Input::SetMousePosition(at);
            engine::Input::ReleaseMouse(0);
        });
    }
    // Press and release on the same spot, a frame apart.
    void Tap(engine::Vec2 at) {
        MouseDown(at);
        MouseUp(at);
    }
    void Touches(std::vector<engine::Touch> touches) {
        Step([&touches] { engine::Input::SetTouches(touches); });
    }

    // "GameCamera": the 540 x 960 view of 10.8 x 19.2 units.
    engine::Camera* MakeCamera() {
        engine::GameObject* object = engine::GameObject::Create("GameCamera");
        object->transform().SetPosition({0, 0, -10});
        return object->AddComponent<engine::Camera>();
    }

    // The walk grid over both screens.
    engine::PathFinder* MakePathFinder(engine::Vec2 center = {5.6f, -2}, float width = 22,
                                       float height = 14) {
        engine::GameObject* object = engine::GameObject::Create("AStar");
        engine::GridSettings grid;
        grid.center = center;
        grid.width = width;
        grid.height = height;
        grid.nodeSize = 0.25f;
        grid.collisionDiameter = 0.3f;
        auto* finder = object->AddComponent<engine::PathFinder>();
        finder->Configure(grid);
        return finder;
    }

    // A box collider on the obstacle layer, as a facility's "A*Collider" child.
    static engine::BoxCollider2D* AddObstacle(engine::GameObject& parent, engine::Vec2 size,
                                              engine::Vec2 offset = {}) {
        engine::GameObject* child = engine::GameObject::Create("A*Collider", &parent);
        child->SetLayer(engine::Layers::kObstacle);
        auto* box = child->AddComponent<engine::BoxCollider2D>();
        box->size = size;
        box->offset = offset;
        return box;
    }

    // The HUD counters at the top of the screen with their icons, under "UICanvas".
    UIControl* MakeHud() {
        engine::GameObject* canvasObject = engine::GameObject::Create("UICanvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvasObject->AddComponent<engine::Canvas>();
        engine::GameObject* layer = engine::GameObject::Create("view_resDisplay", canvasObject);
        auto* layerRect = layer->AddComponent<engine::RectTransform>();
        layerRect->SetAnchors({0, 0}, {1, 1});
        layerRect->SetSizeDelta({0, 0});
        auto* hud = canvasObject->AddComponent<UIControl>();
        hud->view_resDisplay = layerRect;
        hud->i_money =
            MakeIcon(*layer, "i_money", "Textures/Catalogue/Currency/silver", {-420, 860});
        hud->i_prestige =
            MakeIcon(*layer, "i_prestige", "Textures/Catalogue/Currency/prestige", {-60, 860});
        hud->t_money = MakeText(*layer, "t_money", {-300, 860});
        hud->t_prestige = MakeText(*layer, "t_prestige", {60, 860});
        return hud;
    }

    // A screen point (pixels, origin bottom-left) over a world point, for the game camera.
    static engine::Vec2 ScreenOf(const engine::Camera& camera, engine::Vec3 world) {
        return camera.WorldToScreenPoint(world).xy();
    }

    std::shared_ptr<RecordingAudio> audio;
    std::vector<std::string> errors;

  private:
    static engine::Image* MakeIcon(engine::GameObject& parent, const std::string& name,
                                   const std::string& sprite, engine::Vec2 at) {
        engine::GameObject* object = engine::GameObject::Create(name, &parent);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetSize({80, 80});
        rect->SetAnchoredPosition(at);
        auto* image = object->AddComponent<engine::Image>();
        image->SetSprite(sprite);
        return image;
    }
    static engine::Text* MakeText(engine::GameObject& parent, const std::string& name,
                                  engine::Vec2 at) {
        engine::GameObject* object = engine::GameObject::Create(name, &parent);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetSize({200, 60});
        rect->SetAnchoredPosition(at);
        auto* text = object->AddComponent<engine::Text>();
        text->raycastTarget = false;
        return text;
    }
};

}  // namespace floortest
