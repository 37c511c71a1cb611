#pragma once

// The staff tests' hospital: the floor tests' clinic (camera, walk grid, coin controller) with
// an EmployeeManager over members built on demand, and a device clock that runs with game time.

#include <map>
#include <string>
#include <vector>

#include "../floor/GuestTestSupport.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/skeletal/SkeletonAnimation.h"
#include "game/floor/AbstractCharacter.h"
#include "game/floor/PathAgent.h"
#include "game/floor/SkeletalFigure.h"
#include "game/save/BeanManager.h"
#include "game/staff/AbstractEmployee.h"
#include "game/staff/EmployeeManager.h"

namespace stafftest {

inline const engine::DateTime kStart(2024, 3, 7, 10, 0, 0);

// A staff kind that only remembers what the shift logic asked of it.
class RecordingEmployee : public AbstractEmployee {
  public:
    void StartWork() override {
        AbstractEmployee::StartWork();
        calls.push_back("work");
    }
    void StartRest() override {
        AbstractEmployee::StartRest();
        calls.push_back("rest");
    }
    std::vector<std::string> calls;
};

class StaffWorld {
  public:
    StaffWorld() {
        engine::Clock::StartAt(kStart, [] { return engine::Time::time(); });
    }

    // The clinic with the design tables, patched by `tables`.
    void Build(const std::map<std::string, guesttest::Patch>& tables = {}) {
        guesttest::UseTables(tables);
        clinic.Build();
    }

    // A member of `group` at `at`, hidden until the manager shows it. The figure is one of the
    // staff skeletons so that its animations complete as on the floor.
    template <class T>
    T* AddMember(int group, engine::Vec2 at, const std::string& skeleton = "shouyinyuan") {
        engine::GameObject* object = engine::GameObject::Create("staff_" + std::to_string(group));
        object->SetActive(false);
        object->transform().SetPosition({at.x, at.y, 0});
        object->AddComponent<PathAgent>()->speed = 2;
        engine::GameObject* look = engine::GameObject::Create("figure", object);
        auto* anim = look->AddComponent<engine::SkeletonAnimation>();
        anim->skeletonPath = "Skeletons/Staff/" + skeleton;
        anim->animationName = "daiji";
        anim->Initialize();
        look->AddComponent<SkeletalFigure>();
        object->AddComponent<AbstractCharacter>();
        engine::GameObject* effect = engine::GameObject::Create("restEffect", object);
        effect->SetActive(false);
        auto* member = object->AddComponent<T>();
        member->GroupId = group;
        member->restEffect = effect;
        members.emplace_back(member);
        return member;
    }

    // The manager over the members added so far; it starts them on the next frame.
    EmployeeManager* StartManager() {
        engine::GameObject* object = engine::GameObject::Create("EmployeeManager");
        object->SetActive(false);
        manager = object->AddComponent<EmployeeManager>();
        manager->employees = members;
        object->SetActive(true);
        world.Step();
        return manager;
    }

    static EmployeeBean& Bean(int group) { return BeanManager::Instance().GetEmployeeBean(group); }
    // Saves a group's record as if an earlier run had left it so.
    static void Save(int group, int lv, int state, engine::DateTime due) {
        EmployeeBean& bean = Bean(group);
        bean.lv = lv;
        bean.workState = state;
        bean.workDueTime = due;
    }
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        return clinic.StepUntil(done, seconds);
    }

    floortest::FloorWorld world;
    guesttest::Clinic clinic{world};
    std::vector<engine::Ref<AbstractEmployee>> members;
    EmployeeManager* manager = nullptr;
};

}  // namespace stafftest
