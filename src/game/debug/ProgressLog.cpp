/*
 * Records what the player gains over time by comparing snapshots of the save. Poll watches the
 * tutorial on every call and, at intervals, has Look read the owned things into now_, compare them
 * with last_ and swap the two. Purchases, events and samples are appended to lists as they are
 * noticed, so their times are those of the look. Finish takes a closing look and sample.
 */
#include "game/debug/ProgressLog.h"

#include <utility>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/config/DataManager.h"
#include "game/framework/GuideManager.h"
#include "game/save/BeanManager.h"

namespace {

// A row missing from the tables gives a price of 0, here and in the two functions below, so the
// purchase is still logged.
int64_t FacilityPrice(int group, int level) {
    const Adorn* adorn = DataManager::Instance().GetAdorn(group, level);
    return adorn != nullptr ? adorn->NormalUnlockCost : 0;
}

// Reaching level n of an illness costs the UnlockCost of level n - 1.
int64_t IllnessPrice(int group, int reached) {
    const Illness* illness = DataManager::Instance().GetIllness(group, reached - 1);
    return illness != nullptr ? illness->UnlockCost : 0;
}

int64_t StaffPrice(int group, int reached) {
    const Employee* employee = DataManager::Instance().GetEmployee(group, reached - 1);
    return employee != nullptr ? employee->UpdateCost : 0;
}

// Sets one value per bean into a map that held the same keys a second ago, so a look allocates
// nothing; keys that came or went (or two beans on one key) make it start afresh.
template <class Map, class Beans, class Set>
void Fill(Map& into, const Beans& beans, const Set& set) {
    size_t assigned = 0;
    for (const auto& [key, bean] : beans) {
        set(into, bean);
        ++assigned;
    }
    // A key that went leaves the map larger than the count: {a, b} filled from beans a and c holds
    // three keys against two assigned, so it is rebuilt. A key that only came is already in and
    // needs no rebuild.
    if (into.size() == assigned)
        return;
    into.clear();
    for (const auto& [key, bean] : beans)
        set(into, bean);
}
}  // namespace

void ProgressLog::Read(Owned& owned) {
    const BeanManager& store = BeanManager::Instance();
    Fill(owned.facilities, store.AdornBeans(),
         [](auto& into, const auto& bean) { into[bean.groupId] = bean.lockStatus; });
    Fill(owned.illnesses, store.IllnessBeans(),
         [](auto& into, const auto& bean) { into[bean.groupId] = bean.lv; });
    Fill(owned.staff, store.GetAllEmployeeBean(),
         [](auto& into, const auto& bean) { into[bean.groupId] = bean.lv; });
    Fill(owned.patientTypes, store.CustomerBeans(),
         [](auto& into, const auto& bean) { into[bean.groupId] = bean.unlocked; });
    Fill(owned.mainTasks, store.MainTasks().Records(),
         [](auto& into, const auto& bean) { into[bean.ID] = bean.Finised; });
}

// Logs only gains: a level that fell or a group that vanished adds nothing. A group not in last_
// counts as owning nothing before.
void ProgressLog::Compare(const Owned& now, double t) {
    for (const auto& [group, status] : now.facilities) {
        const auto before = last_.facilities.find(group);
        for (size_t level = 0; level < status.size(); ++level) {
            // The older list may be shorter, so its size is checked before the level is read. From
            // {1, 0} to {1, 1, 0} only level 1 is logged.
            const bool had = before != last_.facilities.end() && level < before->second.size() &&
                             before->second[level] == 1;
            if (status[level] == 1 && !had) {
                const int lv = static_cast<int>(level);
                purchases_.push_back({t, "facility", group, lv, FacilityPrice(group, lv)});
            }
        }
    }
    for (const auto& [group, lv] : now.illnesses) {
        const auto before = last_.illnesses.find(group);
        // Each level gained between two looks gets its own entry. Going from 1 to 3 logs levels 2
        // and 3, priced from the rows of levels 1 and 2.
        for (int reached = (before != last_.illnesses.end() ? before->second : 0) + 1;
             reached <= lv; ++reached)
            purchases_.push_back({t, "illness", group, reached, IllnessPrice(group, reached)});
    }
    for (const auto& [group, lv] : now.staff) {
        const auto before = last_.staff.find(group);
        for (int reached = (before != last_.staff.end() ? before->second : 0) + 1; reached <= lv;
             ++reached)
            purchases_.push_back({t, "staff", group, reached, StaffPrice(group, reached)});
    }
    for (const auto& [group, unlocked] : now.patientTypes) {
        const auto before = last_.patientTypes.find(group);
        if (unlocked && (before == last_.patientTypes.end() || !before->second))
            events_.push_back({t, "patient_type", group});
    }
    for (const auto& [id, finished] : now.mainTasks) {
        const auto before = last_.mainTasks.find(id);
        if (finished && (before == last_.mainTasks.end() || !before->second))
            events_.push_back({t, "main_task", id});
    }
}

void ProgressLog::Look(double t) {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (!hospital_ && scene != nullptr && scene->name() == "Game") {
        hospital_ = true;
        events_.push_back({t, "hospital", 0});
    }
    // Asking first keeps the log from creating the save store merely by looking at it.
    if (!BeanManager::HasInstance())
        return;
    Read(now_);
    // The first snapshot is only the baseline; comparing it with an empty one would log everything
    // already owned as new.
    if (started_)
        Compare(now_, t);
    started_ = true;
    // Swapping hands the older maps to the next Read, which overwrites them in place instead of
    // copying.
    std::swap(last_, now_);
    // Sampling comes after Compare, so the purchase count includes those found in this same look.
    if (t >= nextSample_) {
        const BeanManager& store = BeanManager::Instance();
        samples_.push_back({t, store.GetPlayerSilver(), store.GetPlayerPrestige(),
                            static_cast<int>(purchases_.size())});
        nextSample_ = t + kSampleSeconds;
    }
}

// While guideSeen_ is negative only the current step is logged. After that, going from 3 to 5 logs
// 4 and 5, and a step back from 5 to 2 logs just 2.
void ProgressLog::WatchGuide(double t) {
    const int index = GuideManager::guideIndex;
    if (index == guideSeen_)
        return;
    // Steps while they run, and the end as it is reached; not a finished or switched-off
    // tutorial read back at the start.
    if (!GuideManager::isDoGuide && !(index == GuideManager::kFinished && guideSeen_ >= 0))
        return;
    // Steps go one by one, so those passed within one frame (a step that ends at once) were
    // begun at this time too.
    const int from = guideSeen_ >= 0 && index > guideSeen_ ? guideSeen_ + 1 : index;
    for (int step = from; step <= index; ++step)
        events_.push_back({t, "guide", step});
    guideSeen_ = index;
}

void ProgressLog::Poll() {
    const double t = engine::Time::time();
    // Runs on every call, before the interval is tested, so a short step is not timed by the
    // slower look.
    WatchGuide(t + away_);
    if (t < nextPoll_)
        return;
    // The interval runs on plain engine time; away_ is added only to the times that are logged and
    // sampled.
    nextPoll_ = t + kPollSeconds;
    Look(t + away_);
}

// Looks once more whatever the interval says, so gains since the last poll are not lost.
void ProgressLog::Finish() {
    const double t = engine::Time::time() + away_;
    WatchGuide(t);
    nextSample_ = t;  // the last sample is the end
    Look(t);
}
