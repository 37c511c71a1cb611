/*
 * Sets the scene in a fixed order. UseTables installs the design data, Build creates the
 * controllers and queues, and AddDesk and AddMachine then enter their objects in those
 * controllers, so they cannot come before Build. After that a test moves time through the world or
 * StepUntil and looks at the public pointers. The static hooks of the patient manager are shared
 * by all tests, so Clinic clears them when it is made and when it goes.
 */
#pragma once

// A small clinic for the patient, queue, desk and machine tests, over FloorWorld: the camera,
// HUD, hospital controller, coin controller, walk grid, the four queues with the entrance and
// exit, and desks and machines built on demand. Design tables can be patched per case.
//
// Layout (world units): entrance (-4, 4), waiting queue from (-4, 2) downwards, desks in a row
// at y = 0 with the patient spot 1.2 right of the desk, stands at y = -3, exit (4, 4).

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FloorWorld.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeletal/SkeletonAnimation.h"
#include "game/config/DataManager.h"
#include "game/economy/CoinThrower.h"
#include "game/floor/AdornZTControl.h"
#include "game/floor/GameManager.h"
#include "game/floor/GuestControl.h"
#include "game/floor/GuestManager.h"
#include "game/floor/GuestQueue.h"
#include "game/floor/WorkbenchControl.h"
#include "game/framework/HandleManager.h"
#include "game/save/BeanManager.h"

namespace guesttest {

using Json = nlohmann::ordered_json;
using Patch = std::function<void(Json& rows)>;

// The real design tables, with some documents changed ("Customer", "Illness", ...).
inline void UseTables(const std::map<std::string, Patch>& patches) {
    std::map<std::string, std::string> texts;
    for (const auto& [name, patch] : patches) {
        Json rows = Json::parse(*engine::Resources::LoadText("Datas/" + name));
        patch(rows);
        // Stored under the same path that the loader asks for; otherwise the lookup below would
        // miss it and the unpatched text would be used.
        texts["Datas/" + name] = rows.dump();
    }
    // The texts are captured by value because the reader may be called after this function has
    // returned. Paths without a patch go on to the normal resources.
    DataManager::Create([texts](std::string_view path) -> std::optional<std::string> {
        const auto found = texts.find(std::string(path));
        if (found != texts.end())
            return found->second;
        return engine::Resources::LoadText(path);
    });
}

// Rows of a table whose Group is `group`.
inline void ForGroup(Json& rows, int group, const std::function<void(Json& row)>& change) {
    // Goes through all rows without stopping at the first match, since a group can have several.
    for (Json& row : rows) {
        if (row["Group"].get<int>() == group)
            change(row);
    }
}

// Only patient type 100 comes, with this skill and illness choice.
inline Patch OnlyType100(int skillType, const std::string& skillVal,
                         const std::string& hairChose = "-1") {
    // Captures copies, because the patch runs later, when the arguments may be gone. It also sets
    // the fields of every row, so changes for a single group have to be applied after it.
    return [=](Json& rows) {
        for (Json& row : rows) {
            const bool basic = row["Group"].get<int>() == 100;
            if (basic) {
                row["SkillTpye"] = skillType;
                row["SkillVal"] = skillVal;
                row["HairChose"] = hairChose;
            } else {
                row["UnlockPrestige"] = 1000000;  // never unlocked in a test
            }
        }
    };
}

// These are static and outlive a test. A handler left behind could refer to locals of a test that
// has ended.
inline void ResetGuestState() {
    GuestManager::handleExpelGuest.Clear();
    GuestManager::showNewGuestWindow = nullptr;
}

class Clinic {
  public:
    static constexpr engine::Vec2 kEnter{-4, 4};
    static constexpr engine::Vec2 kExit{4, 4};
    static constexpr engine::Vec2 kQueueHead{-4, 2};

    // The world must already exist and outlive the clinic, so fixtures declare it first; members
    // are destroyed in reverse order.
    explicit Clinic(floortest::FloorWorld& world) : world_(world) { ResetGuestState(); }
    ~Clinic() { ResetGuestState(); }

    // Everything but desks and machines; call after the tables are in place.
    void Build() {
        camera = world_.MakeCamera();
        hud = world_.MakeHud();
        world_.MakePathFinder({0, 0}, 12, 12);
        game = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        engine::GameObject* fly = engine::GameObject::Create("flyGlassPos");
        fly->transform().SetPosition({-2, 6, 0});
        game->transf_flyGlassPos = fly;
        coins = engine::GameObject::Create("CoinThrower")->AddComponent<CoinThrower>();

        guests = engine::GameObject::Create("GuestManager")->AddComponent<GuestManager>();
        // Direction and spacing give the slots: five places 0.8 apart run from y = 2 down to y =
        // -1.2.
        guests->guestQueue = MakeQueue("guestQueue", kQueueHead, {0, -1}, 5);
        // The three stands hold two each, and their lines run left, down and right, so they do not
        // cross.
        guests->guestQueueBaoKan = MakeQueue("guestQueueBaoKan", {-2, -3}, {-1, 0}, 2);
        guests->guestQueueHuaYan = MakeQueue("guestQueueHuaYan", {0, -3}, {0, -1}, 2);
        guests->guestQueueDaoYiTai = MakeQueue("guestQueueDaoYiTai", {2, -3}, {1, 0}, 2);
        guests->enterPos = Point("enterPos", kEnter);
        guests->LeavePos = Point("LeavePos", kExit);
        guests->guestTemplates = {"Prefabs/Guests/tuzi", "Prefabs/Guests/xiong",
                                  "Prefabs/Guests/huli"};
    }

    // A desk of `group` at x; owned when `owned`.
    AdornZTControl* AddDesk(int group, float x, bool owned = true) {
        engine::GameObject* object = engine::GameObject::Create("desk" + std::to_string(group));
        object->transform().SetPosition({x, 0, 0});
        engine::GameObject* open = Child(*object, "sp_open", {1.2f, 0});
        engine::GameObject* closed = Child(*object, "sp_closed", {1.2f, 0});
        // Offsets are local to the desk: for a desk at x = -1 the patient spot lies at (0.2, 0.1).
        engine::GameObject* spot = Child(*object, "idlePos", {1.2f, 0.1f});
        engine::GameObject* glass = Child(*object, "glass", {0.3f, 1.3f});
        engine::GameObject* icon = Child(*object, "drugIcon", {0.1f, 1.5f});
        auto* doctorFigure =
            Figure(*Child(*object, "yisheng", {0, 0.3f}), "Skeletons/Staff/yisheng", "daiji");
        auto* desk = object->AddComponent<AdornZTControl>();
        desk->adornGroupID = group;
        desk->spriteRenderers = {open->AddComponent<engine::SpriteRenderer>(),
                                 closed->AddComponent<engine::SpriteRenderer>()};
        desk->spriteNames = {"", ""};
        desk->idlePos = spot;
        desk->glass = glass->AddComponent<engine::SpriteRenderer>();
        desk->drugIcon = icon->AddComponent<engine::SpriteRenderer>();
        desk->figure_yisheng = doctorFigure;
        // The place in this list matters, because free desks are given out in list order.
        guests->tables.emplace_back(desk);
        // A desk that is not owned is listed all the same, so a test can buy it later by setting
        // this status.
        if (owned)
            BeanManager::Instance().SetAdornStatus(group, 0);
        return desk;
    }

    WorkbenchControl* AddMachine(int group, float x, bool owned = true) {
        engine::GameObject* object = engine::GameObject::Create("machine" + std::to_string(group));
        // At y = 5 the machine stands well away from the row of desks.
        object->transform().SetPosition({x, 5, 0});
        auto* skeleton =
            Figure(*Child(*object, "skeleton", {0, 0}), "Skeletons/Facilities/zhiyaoji", "daiji1");
        engine::GameObject* drugGlass = Child(*object, "drugGlass", {0.58f, 1.04f});
        // A child of the glass, so it moves and hides together with it.
        engine::GameObject* cover = Child(*drugGlass, "sprite_glassShadow", {0, 0});
        engine::GameObject* fly = Child(*object, "fly_glass", {0.58f, 1.04f});
        auto* machine = object->AddComponent<WorkbenchControl>();
        machine->adornGroupID = group;
        machine->resType = ResType::Skeletal;
        machine->adornType = AdornType::shengchan;
        machine->skeleton = skeleton;
        machine->drugGlass = drugGlass;
        machine->sprite_glass = drugGlass->AddComponent<engine::SpriteRenderer>();
        auto* coverRenderer = cover->AddComponent<engine::SpriteRenderer>();
        coverRenderer->drawMode = engine::SpriteDrawMode::Sliced;
        coverRenderer->size = {0.52f, 0.68f};
        machine->sprite_glassShadow = coverRenderer;
        machine->fly_glass = fly;
        machine->sprite_fly = fly->AddComponent<engine::SpriteRenderer>();
        // Entered in the controller's list so that orders can find the machine. Without one they
        // stay in workingDrugActions.
        game->workbenchControls.emplace_back(machine);
        if (owned)
            BeanManager::Instance().SetAdornStatus(group, 0);
        return machine;
    }

    // Steps until `done` holds or `seconds` pass; true when it held.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        const int frames = static_cast<int>(seconds / floortest::kFrame);
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            world_.Step();
        }
        return done();
    }

    // A copy of the list, so it stays unchanged when patients come or go; the pointers in it are
    // valid only as long as the patients live.
    std::vector<GuestControl*> Patients() const { return guests->Guests(); }

    // These are null until Build has run.
    engine::Camera* camera = nullptr;
    UIControl* hud = nullptr;
    GameManager* game = nullptr;
    CoinThrower* coins = nullptr;
    GuestManager* guests = nullptr;

  private:
    // A figure loaded when its object is activated, after its fields are set.
    static engine::SkeletonAnimation* Figure(engine::GameObject& object, const std::string& path,
                                             const std::string& animation) {
        // Switched off first, so that adding the component does not load a figure before its path
        // and animation are set; switching it on again starts the loading.
        object.SetActive(false);
        auto* figure = object.AddComponent<engine::SkeletonAnimation>();
        figure->skeletonPath = path;
        figure->animationName = animation;
        object.SetActive(true);
        return figure;
    }
    static engine::GameObject* Child(engine::GameObject& parent, const std::string& name,
                                     engine::Vec2 at) {
        engine::GameObject* child = engine::GameObject::Create(name, &parent);
        // Local to the parent, so a part keeps its offset wherever the desk or machine stands.
        child->transform().SetLocalPosition({at.x, at.y, 0});
        return child;
    }
    static engine::GameObject* Point(const std::string& name, engine::Vec2 at) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform().SetPosition({at.x, at.y, 0});
        return object;
    }
    static GuestQueue* MakeQueue(const std::string& name, engine::Vec2 head, engine::Vec2 dir,
                                 int capacity) {
        engine::GameObject* object = Point(name, head);
        auto* queue = object->AddComponent<GuestQueue>();
        queue->QueueDirection = dir;
        queue->Capacity = capacity;
        // One spacing for all four queues; the tests' slot positions depend on it.
        queue->Space = 0.8f;
        return queue;
    }

    floortest::FloorWorld& world_;
};

}  // namespace guesttest
