#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/framework/CallbackList.h"

namespace engine {
class GameObject;
}

struct Customer;
class AdornZTControl;
class GuestControl;
class GuestQueue;

// Brings patients in and sends them on: a patient of a random unlocked type every
// SpawnGuestInterval seconds (none before tutorial step 32) into the waiting queue; every frame
// the head of the queue to the first owned free desk; the three stand queues; unlocking patient
// types (4 s after start, then every 10 s); and sending every waiting patient home at once.
//
// guestTemplates are template paths ("Prefabs/Guests/tuzi"); each template's GuestControl
// carries its patient type's groupId.
class GuestManager : public engine::Component {
  public:
    static constexpr float kFirstSpawnDelay = 0.5f;
    static constexpr int kFirstSpawnGuideStep = 32;
    static constexpr float kUnlockFirstCheck = 4;
    static constexpr float kUnlockCheckRate = 10;

    static inline engine::Ref<GuestManager> Instance;
    // Every living patient's expel step.
    static inline CallbackList<> handleExpelGuest;
    // Opens the new-patient window for a type's first patient; unset, the call is only logged.
    static inline std::function<void(const Customer&)> showNewGuestWindow;

    engine::Ref<GuestQueue> guestQueue;
    engine::Ref<GuestQueue> guestQueueBaoKan;
    engine::Ref<GuestQueue> guestQueueHuaYan;
    engine::Ref<GuestQueue> guestQueueDaoYiTai;
    std::vector<std::string> guestTemplates;
    engine::Ref<engine::GameObject> enterPos;
    engine::Ref<engine::GameObject> LeavePos;
    std::vector<engine::Ref<AdornZTControl>> tables;

    // One patient now, without a capacity test.
    void SpawnGuest();
    // Queue at a stand when there is room; true when that queue is full afterwards.
    bool SetGuestToBaoKan(GuestControl& g);
    bool SetGuestToHuaYanTai(GuestControl& g);
    bool SetGuestToDaiYiTai(GuestControl& g);
    void CheckTouristUnlockCondition();
    // Empties the four queues and sends away everyone not seated or busy at a stand.
    void AllGuestLeave();

    // The patient type group of each template, in template order (0 where unreadable).
    const std::vector<int>& TemplateGroups();
    // Every living patient.
    std::vector<GuestControl*> Guests() const;

    // Patients tell the manager about themselves.
    static void Register(GuestControl& guest);
    static void OnGuestLeft(GuestControl& guest);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine SpawnRoutine();
    engine::Routine DeskRoutine();
    void SendToFreeDesk();
    bool SetGuestToStand(GuestQueue* queue, GuestControl& g);
    void ShowNewGuest(int group);
    void ReadTemplateGroups();

    std::vector<int> templateGroups_;
    std::vector<engine::Ref<GuestControl>> guests_;
};
