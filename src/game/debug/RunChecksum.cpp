/*
 * Writes the saved records and the live hospital floor out as text lines and folds that text into
 * one 64-bit number. Hex formats what Compute returns, and Compute hashes what Describe wrote, so
 * all three speak of the state at the moment of the call. Each byte of the text counts: a changed
 * word, format or order of lines gives another checksum for the same run. A manager that does not
 * exist has its lines left out.
 */
#include "game/debug/RunChecksum.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/economy/CoinThrower.h"
#include "game/economy/DropCoin.h"
#include "game/economy/DropPrestige.h"
#include "game/floor/GameManager.h"
#include "game/floor/GuestControl.h"
#include "game/floor/GuestManager.h"
#include "game/floor/GuestQueue.h"
#include "game/framework/GuideManager.h"
#include "game/framework/LoadingHUDControl.h"
#include "game/save/Bean.h"
#include "game/save/BeanManager.h"
#include "game/tasks/AchieveManager.h"

namespace {

// DescribeSave runs up to and including this record, so an enumerator placed after it would not
// reach the checksum.
constexpr int kLastBean = static_cast<int>(Bean::TherapeuticCentre);

// Positions to a hundredth of a world unit: the same run gives the same digits.
long Centi(float v) {
    // Widened first, so the product is not rounded to float precision; 1.234 gives 123.
    return std::lround(static_cast<double>(v) * 100.0);
}

void DescribePosition(std::ostream& out, const engine::Transform& t) {
    const engine::Vec3 p = t.position();
    out << ' ' << Centi(p.x) << ' ' << Centi(p.y);
}

// The stored value of a key whatever its kind: "t:" text, "i:" int, "f:" float, "-" absent.
std::string StoredValue(const std::string& key) {
    if (!engine::PlayerPrefs::HasKey(key))
        return "-";
    // A key holds one kind and a get of another kind gives back the default, so a default
    // that no stored value can be tells the kinds apart.
    const std::string noText = "\x01no text\x01";
    // Text is tried first, then int; what is neither must be a float.
    const std::string text = engine::PlayerPrefs::GetString(key, noText);
    if (text != noText)
        return "t:" + text;
    const int noInt = std::numeric_limits<int>::min();
    const int i = engine::PlayerPrefs::GetInt(key, noInt);
    if (i != noInt)
        return "i:" + std::to_string(i);
    // Nine significant digits tell any two different floats apart, and the longest such text fits
    // the buffer with room to spare.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "f:%.9g",
                  static_cast<double>(engine::PlayerPrefs::GetFloat(key, 0)));
    return buffer;
}

void DescribeSave(std::ostream& out) {
    // The wallet and the stored records are tested apart, so either part is written without the
    // other.
    if (BeanManager::HasInstance()) {
        const BeanManager& store = BeanManager::Instance();
        out << "wallet " << store.GetPlayerSilver() << ' ' << store.GetPlayerPrestige() << ' '
            << store.GetPlayerGold() << ' ' << store.GetPlayerLoginDays() << '\n';
    }
    if (!engine::PlayerPrefs::IsOpen())
        return;
    // Enum order keeps the lines in the same sequence in every run. A key that was never stored
    // still gets its line, with "-" as the value.
    for (int i = 0; i <= kLastBean; ++i) {
        const std::string key = BeanKey(static_cast<Bean>(i));
        if (!key.empty())
            out << "save " << key << ' ' << StoredValue(key) << '\n';
    }
    for (const char* key :
         {AchieveManager::kPrefsKey, GuideManager::kGuideKey, LoadingHUDControl::kShowCgKey})
        out << "save " << key << ' ' << StoredValue(key) << '\n';
}

void DescribeQueue(std::ostream& out, const char* name, const engine::Ref<GuestQueue>& queue) {
    // A queue that is not set writes no line, while an empty one writes 0, so the two states hash
    // differently.
    if (queue)
        out << "queue " << name << ' ' << queue->QueueCount() << '\n';
}

void DescribeFloor(std::ostream& out) {
    if (const engine::Scene* scene = engine::SceneManager::GetActiveScene())
        out << "scene " << scene->name() << '\n';
    if (GameManager::Instance)
        out << "screen " << GameManager::currCameraStandScreenIndex() << '\n';
    if (GuestManager* guests = GuestManager::Instance.get()) {
        // Guests go out in the manager's own order, so the same guests in another order give
        // another checksum.
        for (const GuestControl* g : guests->Guests()) {
            out << "guest " << g->groupId << ' ' << static_cast<int>(g->CurrentActivity()) << ' '
                << g->randomillness.groupId;
            DescribePosition(out, g->transform());
            out << '\n';
        }
        DescribeQueue(out, "waiting", guests->guestQueue);
        DescribeQueue(out, "baokan", guests->guestQueueBaoKan);
        DescribeQueue(out, "huayantai", guests->guestQueueHuaYan);
        DescribeQueue(out, "daoyitai", guests->guestQueueDaoYiTai);
    }
    if (CoinThrower* thrower = CoinThrower::Instance.get()) {
        for (const auto& coin : thrower->coins) {
            // A collected coin may still be in the list; it no longer counts as lying on the
            // floor.
            if (!coin || coin->isCollected)
                continue;
            out << "coin " << coin->Price << ' ' << coin->group;
            DescribePosition(out, coin->transform());
            out << '\n';
        }
    }
    // Drops are searched for through the roots of every loaded scene, not only the active one.
    for (engine::Scene* scene : engine::SceneManager::LoadedScenes()) {
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            for (const DropPrestige* drop : root->GetComponentsInChildren<DropPrestige>()) {
                if (drop->isCollected)
                    continue;
                out << "prestige " << drop->Price;
                DescribePosition(out, drop->transform());
                out << '\n';
            }
        }
    }
}

}  // namespace

std::string RunChecksum::Describe() {
    std::ostringstream out;
    DescribeSave(out);
    DescribeFloor(out);
    return out.str();
}

uint64_t RunChecksum::Compute() {
    // FNV-1a starts from this basis, which is also the result for an empty text. For each byte the
    // xor comes before the multiplication, and the product wraps at 64 bits.
    uint64_t hash = 0xcbf29ce484222325ull;
    // Unsigned, so a byte above 127 is not sign-extended into the upper bits of the hash.
    for (const unsigned char c : Describe()) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string RunChecksum::Hex() {
    // Sixteen digits and the terminator. Small values are padded with zeros, so the length is the
    // same for every hash.
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(Compute()));
    return buffer;
}
