/*
 * Runs the flow of patients across the floor with two coroutines and one repeating check, all
 * begun in Start. One coroutine creates patients from templates and puts them in the waiting
 * queue; the other takes the head of that queue when an owned desk is free, reserves the desk and
 * sends the patient walking to it. The check unlocks patient types, which widens the choice for
 * later spawns. Spawning and unlocking both go by the type groups read once from the templates.
 * Patients register and report leaving through static calls, so they need no pointer to the
 * manager.
 */
#include "game/floor/GuestManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <exception>
#include <string_view>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/config/DataManager.h"
#include "game/floor/AdornZTControl.h"
#include "game/floor/GuestControl.h"
#include "game/floor/GuestQueue.h"
#include "game/framework/GuideManager.h"
#include "game/run/RunState.h"
#include "game/save/BeanManager.h"

REGISTER_COMPONENT(GuestManager) {
    type.Field("guestQueue", &GuestManager::guestQueue)
        .Field("guestQueueBaoKan", &GuestManager::guestQueueBaoKan)
        .Field("guestQueueHuaYan", &GuestManager::guestQueueHuaYan)
        .Field("guestQueueDaoYiTai", &GuestManager::guestQueueDaoYiTai)
        .Field("guestTemplates", &GuestManager::guestTemplates)
        .Field("enterPos", &GuestManager::enterPos)
        .Field("LeavePos", &GuestManager::LeavePos)
        .Field("tables", &GuestManager::tables);
}

namespace {

// The groupId written on the template's GuestControl; 0 when there is none.
int TemplateGroup(const engine::Prefab& prefab) {
    const nlohmann::ordered_json& root = prefab.root();
    const auto components = root.find("components");
    if (components == root.end() || !components->is_array())
        return 0;
    // The first GuestControl entry with an integer groupId wins. An entry that is not an object
    // makes value() throw, which ReadTemplateGroups catches.
    for (const auto& c : *components) {
        if (c.value("type", "") == "GuestControl" && c.contains("groupId") &&
            c["groupId"].is_number_integer())
            return c["groupId"].get<int>();
    }
    return 0;
}

// Every "group,position" pair of UnlockAdorn names a bought facility level ("-1": none asked).
bool AdornLevelsBought(const std::string& unlockAdorn) {
    // "-1" passes at once, and so does an empty text, because the loop then has nothing to test. A
    // malformed pair counts as not bought, so a typing error in the data keeps the type locked.
    if (unlockAdorn == "-1")
        return true;
    const BeanManager& beans = BeanManager::Instance();
    std::string_view rest = unlockAdorn;
    while (!rest.empty()) {
        const size_t bar = rest.find('|');
        const std::string_view entry = rest.substr(0, bar);
        // Cuts off one entry per turn: "3,1|4,2" gives the entry "3,1" and leaves "4,2"; the next
        // turn finds no bar, takes "4,2" whole and leaves nothing, which ends the loop.
        rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
        const size_t comma = entry.find(',');
        if (comma == std::string_view::npos)
            return false;
        int group = 0;
        int position = 0;
        const std::string_view g = entry.substr(0, comma);
        const std::string_view p = entry.substr(comma + 1);
        if (std::from_chars(g.data(), g.data() + g.size(), group).ec != std::errc() ||
            std::from_chars(p.data(), p.data() + p.size(), position).ec != std::errc())
            return false;
        if (!beans.GetAdornLvUnlock(group, position))
            return false;
    }
    return true;
}

}  // namespace

void GuestManager::Awake() {
    Instance = this;
}

void GuestManager::OnDestroy() {
    // Clears the pointer only while it still names this manager, so one that has already taken
    // over in Awake stays registered.
    if (Instance.get() == this)
        Instance = nullptr;
}

const std::vector<int>& GuestManager::TemplateGroups() {
    // The groups are read on first use and kept. Only a change in the number of templates triggers
    // another read; swapping a path for another one does not.
    if (templateGroups_.size() != guestTemplates.size())
        ReadTemplateGroups();
    return templateGroups_;
}

void GuestManager::ReadTemplateGroups() {
    templateGroups_.clear();
    for (const std::string& path : guestTemplates) {
        int group = 0;
        // The try block sits inside the loop so that one broken template costs only its own group.
        try {
            if (auto prefab = engine::Prefab::Load(path))
                group = TemplateGroup(*prefab);
            else
                engine::Log::Error("GuestManager: patient template " + path + " not found");
        } catch (const std::exception& e) {
            engine::Log::Error("GuestManager: patient template " + path + ": " + e.what());
        }
        // Pushed on failure too, as 0: the index must match guestTemplates, and equal sizes keep
        // TemplateGroups from loading every prefab again at each call.
        templateGroups_.push_back(group);
    }
}

void GuestManager::Start() {
    StartCoroutine(SpawnRoutine());
    StartCoroutine(DeskRoutine());
    InvokeRepeating("CheckTouristUnlockCondition", kUnlockFirstCheck, kUnlockCheckRate,
                    [this] { CheckTouristUnlockCondition(); });
}

engine::Routine GuestManager::SpawnRoutine() {
    co_await engine::WaitForSeconds(kFirstSpawnDelay);
    while (true) {
        while (GuideManager::guideIndex < kFirstSpawnGuideStep)
            co_await engine::NextFrame();
        // The capacity test belongs here because neither SpawnGuest nor Enqueue makes one. A full
        // queue skips this turn, and the next attempt comes a whole interval later.
        if (guestQueue && !guestQueue->IsQueueFull())
            SpawnGuest();
        // The interval is read again on each round, so a changed setting applies from the next
        // wait.
        co_await engine::WaitForSeconds(
            static_cast<float>(DataManager::GameSettings().SpawnGuestInterval));
    }
}

engine::Routine GuestManager::DeskRoutine() {
    while (true) {
        co_await engine::WaitForEndOfFrame();
        SendToFreeDesk();
    }
}

void GuestManager::SendToFreeDesk() {
    AdornZTControl* desk = nullptr;
    // Table order is priority: the first desk that is present, free and unlocked gets the patient.
    for (const auto& table : tables) {
        AdornZTControl* t = table.get();
        if (t != nullptr && !t->tableState && t->GetUnlockStatus()) {
            desk = t;
            break;
        }
    }
    // The desk is settled before Dequeue, since a patient taken out with nowhere to go would have
    // lost the place in the queue.
    if (desk == nullptr || !guestQueue)
        return;
    auto* guest = dynamic_cast<GuestControl*>(guestQueue->Dequeue());
    if (guest == nullptr)
        return;
    // Reserved now and not on arrival: the walk lasts many frames and this method runs in each of
    // them, so the next patient would otherwise be sent to the same desk.
    desk->tableState = true;
    guest->adornZT = desk;
    const engine::Vec2 spot = desk->idlePos ? desk->idlePos->transform().position().xy()
                                            : desk->transform().position().xy();
    // Either object may be destroyed during the walk, so the callback holds weak references and
    // tests both. The site is set before OnEnter so that the desk receives a patient already
    // marked as being at a table.
    guest->SetDestination(
        spot, [g = engine::Ref<GuestControl>(guest), d = engine::Ref<AdornZTControl>(desk)] {
            if (!g || !d)
                return;
            g->site = StandSite::table;
            d->OnEnter(g.get());
        });
}

void GuestManager::SpawnGuest() {
    const std::vector<int> unlocked = BeanManager::Instance().GetUnlockedCustomers();
    const int pick = unlocked.empty() ? 0
                                      : unlocked[static_cast<size_t>(engine::Random::Range(
                                            0, static_cast<int>(unlocked.size())))];
    const std::vector<int>& groups = TemplateGroups();
    // Positions in groups and guestTemplates correspond: with groups {2, 5, 5} and pick 5 the
    // result is index 1, so the first of several templates for a type is the one used.
    const auto found = std::find(groups.begin(), groups.end(), pick);
    if (found == groups.end()) {
        engine::Log::Error("GuestManager: no patient template for the patient type " +
                           std::to_string(pick));
        return;
    }
    const std::string& path = guestTemplates[static_cast<size_t>(found - groups.begin())];
    auto prefab = engine::Prefab::Load(path);
    if (!prefab)
        return;
    const engine::Vec3 at = enterPos ? enterPos->transform().position() : transform().position();
    // A root of the scene: a template copy made under a parent cannot resolve its own paths.
    engine::GameObject* object = engine::Instantiate(*prefab, at);
    auto* guest = object->GetComponent<GuestControl>();
    if (guest == nullptr) {
        engine::Log::Error("GuestManager: template " + path + " has no GuestControl");
        // The copy is already in the scene, so it has to be removed here; it has not been counted
        // or queued yet.
        engine::Destroy(object);
        return;
    }
    ++RunState::Instance().patients.spawned;
    if (guestQueue)
        guestQueue->Enqueue(*guest);
    BeanManager& beans = BeanManager::Instance();
    // A type met during the tutorial introduces itself with its next patient after it: the
    // tutorial lets nothing but its own target be tapped, so its window could not be closed.
    if (!GuideManager::isDoGuide &&
        !beans.GetCustomerProp(pick, [](const CustomerBean& b) { return b.attended; })) {
        // Marked before the window is asked for, so a type whose data cannot be read is logged
        // once and not again with each new patient.
        beans.SetCustomerBeanProp(pick, [](CustomerBean& b) { b.attended = true; });
        ShowNewGuest(pick);
    }
}

void GuestManager::ShowNewGuest(int group) {
    // Covers the data lookup and the window callback alike: a failure in either is logged and the
    // patient just spawned carries on.
    try {
        const Customer& customer = DataManager::Instance().GetCustomer(group);
        engine::Log::Info("p_newGuest: " + std::to_string(customer.Group) + " " + customer.Name);
        if (showNewGuestWindow)
            showNewGuestWindow(customer);
    } catch (const std::exception& e) {
        engine::Log::Error("GuestManager: new patient type " + std::to_string(group) + ": " +
                           e.what());
    }
}

// Shared by the three stands. The result describes the queue after the attempt, not whether this
// patient got in: with Capacity 5 and four waiting, the patient takes the fifth place and the
// answer is true. A stand without a queue reports full.
bool GuestManager::SetGuestToStand(GuestQueue* queue, GuestControl& g) {
    if (queue == nullptr)
        return true;
    if (!queue->IsQueueFull())
        queue->Enqueue(g);
    return queue->IsQueueFull();
}

bool GuestManager::SetGuestToBaoKan(GuestControl& g) {
    return SetGuestToStand(guestQueueBaoKan.get(), g);
}

bool GuestManager::SetGuestToHuaYanTai(GuestControl& g) {
    return SetGuestToStand(guestQueueHuaYan.get(), g);
}

bool GuestManager::SetGuestToDaiYiTai(GuestControl& g) {
    return SetGuestToStand(guestQueueDaoYiTai.get(), g);
}

void GuestManager::CheckTouristUnlockCondition() {
    if (GuideManager::isDoGuide)
        return;
    BeanManager& beans = BeanManager::Instance();
    // Group 0 marks a template that could not be read, so it is never unlocked. The remaining
    // conditions must all hold in the same check; a type that fails one is tried again at the
    // next.
    for (const int group : TemplateGroups()) {
        if (group == 0 || beans.GetCustomerUnlock(group))
            continue;
        try {
            const Customer& c = DataManager::Instance().GetCustomer(group);
            // -1 means no illness is required; otherwise that illness must have reached at least
            // level 1.
            if (c.UnlockHair != -1 && beans.GetIllnessLv(c.UnlockHair) <= 0)
                continue;
            if (beans.GetPlayerPrestige() < static_cast<int64_t>(c.UnlockPrestige))
                continue;
            if (!AdornLevelsBought(c.UnlockAdorn))
                continue;
            beans.SetCustomerUnlock(group, true);
        } catch (const std::exception& e) {
            engine::Log::Error("GuestManager: patient type " + std::to_string(group) + ": " +
                               e.what());
        }
    }
}

void GuestManager::AllGuestLeave() {
    // Clear tells the members nothing, so the callbacks below do the actual sending away. Emptying
    // first means that each expel step already finds the queues without waiting patients.
    for (GuestQueue* queue : {guestQueue.get(), guestQueueBaoKan.get(), guestQueueHuaYan.get(),
                              guestQueueDaoYiTai.get()}) {
        if (queue != nullptr)
            queue->Clear();
    }
    handleExpelGuest.Invoke();
}

void GuestManager::Register(GuestControl& guest) {
    if (GuestManager* manager = Instance.get()) {
        // Dead references are swept out at each registration, which keeps the list from growing
        // with every patient who has ever come. Without a manager the patient is simply not
        // recorded.
        std::erase_if(manager->guests_, [](const engine::Ref<GuestControl>& g) { return !g; });
        manager->guests_.emplace_back(&guest);
    }
}

void GuestManager::OnGuestLeft(GuestControl& guest) {
    // A patient reported again while its object is already marked destroyed is neither counted nor
    // destroyed a second time.
    if (guest.gameObject().IsDestroyed())
        return;
    ++RunState::Instance().patients.left;
    engine::Destroy(&guest.gameObject());
}

std::vector<GuestControl*> GuestManager::Guests() const {
    std::vector<GuestControl*> out;
    for (const auto& g : guests_) {
        // A reference can still be set while its object is marked destroyed, so both are tested.
        // The raw pointers returned are for immediate use; keep a Ref to hold one longer.
        if (g && !g->gameObject().IsDestroyed())
            out.push_back(g.get());
    }
    return out;
}
