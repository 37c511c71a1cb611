/*
 * Holds the player's saved progress in memory and keeps the preferences in step with it. Create
 * registers the one store and Load fills it: saved records are read, groups the DataManager tables
 * have and the save lacks are added, and the result is written back. Facility, illness and staff
 * records are also checked against the tables first. Afterwards lookups answer from memory, while
 * setters change a record, usually tell HandleManager, and save the whole map of that kind. Tip
 * box values are not held here but go through the preferences on each call. Writes that belong
 * together share a PrefsTransaction.
 */
#include "game/save/BeanManager.h"

#include <cmath>
#include <string>
#include <utility>
#include <variant>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/json/JsonMap.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsTransaction.h"
#include "game/config/DataManager.h"
#include "game/config/NotFoundKeyException.h"
#include "game/framework/FlyResType.h"
#include "game/framework/GuideManager.h"
#include "game/framework/HandleManager.h"
#include "game/framework/LanguageMananger.h"
#include "game/framework/LoadingHUDControl.h"
#include "game/framework/Notify.h"
#include "game/save/Bean.h"
#include "game/save/GameHooks.h"
#include "game/save/SaveReader.h"

namespace {

// The desktop build has no device language; the game's texts are Chinese (0).
constexpr int kDeviceLanguage = 0;

std::unique_ptr<BeanManager>& TheInstance() {
    static std::unique_ptr<BeanManager> instance;
    return instance;
}

// Kept apart from the store object, so replacing the store does not by itself change the language;
// Load sets it from the save and ResetForTests puts the default back.
int& TheLanguage() {
    static int language = kDeviceLanguage;
    return language;
}

std::string Key(int group) {
    return std::to_string(group);
}

// The text is parsed into a second map that replaces the result only once every record has been
// read. If parsing throws part way, the result is still empty, never half filled.
template <class Record>
KeyedList<Record> ReadMap(Bean bean) {
    const char* key = BeanKey(bean);
    KeyedList<Record> map;
    SaveReader::ReadWith(key, [&map, key](const std::string& text) {
        KeyedList<Record> read;
        for (auto& [group, record] :
             engine::JsonMap::ReadObjectMap<Record>(text, std::string("prefs ") + key)) {
            read.Set(group, std::move(record));
        }
        map = std::move(read);
    });
    return map;
}

// Saved records whose numbers do not fit the tables (a level past the group's last, a shown
// position the group lacks) would size or index past them: they are dropped, so that their
// groups start over from the defaults, and the saved text is kept aside naming them. `problem`
// says what is wrong with a record, or nothing.
template <class Record, class Problem>
void DropMisfits(Bean bean, KeyedList<Record>& map, Problem problem) {
    // Limits the report, not the dropping: once the text has reached this length, further misfits
    // are still left out of `kept` but no longer named. The length is tested before adding, so the
    // last entry may run past it.
    constexpr size_t kMaxNamed = 200;
    KeyedList<Record> kept;
    std::string named;
    for (const auto& [group, record] : map) {
        const std::string why = problem(group, record);
        if (why.empty()) {
            kept.Set(group, record);
        } else if (named.size() < kMaxNamed) {
            named += (named.empty() ? "record \"" : "; record \"") + group + "\": " + why;
        }
    }
    // Without a misfit the map stays as it was read and nothing is reported. The report comes
    // before the caller writes the map back, while the preference still holds the old text.
    if (!named.empty()) {
        const char* key = BeanKey(bean);
        SaveReader::ReportUnreadable(key, named);
        map = std::move(kept);
    }
}

// Positions a saved facility record may hold beyond its group's levels.
constexpr size_t kSpareAdornPositions = 64;

// For example ("selectId", 7, 5, "positions") gives "selectId 7 is not one of the group's 5
// positions".
std::string OutOfRange(const char* member, int value, size_t count, const char* of) {
    return std::string(member) + " " + std::to_string(value) + " is not one of the group's " +
           std::to_string(count) + " " + of;
}

// All records of one kind share a single key, so changing one record rewrites the text of them
// all.
template <class Record>
void WriteMap(Bean bean, const KeyedList<Record>& map) {
    engine::PlayerPrefs::SetString(BeanKey(bean), engine::JsonMap::WriteObjectMap(map));
}

// The developer panel's counters take the low 32 bits and wrap like the int they are.
void AddToCounter(const char* key, int64_t amount) {
    // Unsigned arithmetic is used because its wrapping is defined, while signed overflow is not.
    // With a counter of 10 and an amount of -5, low is 4294967291 and the sum wraps round to 5.
    const auto low = static_cast<uint32_t>(static_cast<uint64_t>(amount));
    const auto counter = static_cast<uint32_t>(SaveReader::ReadInt(key, 0));
    engine::PlayerPrefs::SetInt(key, static_cast<int>(counter + low));
}

// Adds without overflow, stopping at the end of the range. A sum can only overflow when both
// numbers have the same sign, so the sign of b alone tells which end was passed.
int64_t SaturatedSum(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? INT64_MAX : INT64_MIN;
    }
    return sum;
}

// The message is made only when the record is missing: these lookups run every frame.
using MissingMessage = std::string (*)(int group);

// Finds the group's record or throws NotFoundKeyException, so callers can use the reference
// without a null check. The text comes from the caller because several getters word the same miss
// differently.
template <class Record>
Record& Must(KeyedList<Record>& map, int group, MissingMessage message) {
    Record* record = map.Find(Key(group));
    if (record == nullptr) {
        throw NotFoundKeyException(message(group));
    }
    return *record;
}

template <class Record>
const Record& Must(const KeyedList<Record>& map, int group, MissingMessage message) {
    const Record* record = map.Find(Key(group));
    if (record == nullptr) {
        throw NotFoundKeyException(message(group));
    }
    return *record;
}

std::string NotOnAdornBeans(int group) {
    return "group " + Key(group) + " not found on AdornBeans";
}

std::string NotOnIllnessBeans(int group) {
    return "group " + Key(group) + " not found on IllnessBeans";
}

std::string NotOnEmployeeBeans(int group) {
    return "group " + Key(group) + " not found on EmployeeBeans";
}

std::string NotInEmployee(int group) {
    return "'" + Key(group) + "' is not in employee";
}

std::string NotInCustomer(int group) {
    return "'" + Key(group) + "' is not in CustomerBean";
}

}  // namespace

// ---------------------------------------------------------------- instance

BeanManager& BeanManager::Instance() {
    if (!TheInstance()) {
        Create();
    }
    return *TheInstance();
}

bool BeanManager::HasInstance() {
    return TheInstance() != nullptr;
}

BeanManager& BeanManager::Create() {
    // The load steps work from the tables, so these come first. If making them throws, the store
    // registered before, if there is one, is still in place.
    DataManager::Instance();
    // Registered before loading, so that code run by the load finds this store.
    TheInstance() = std::make_unique<BeanManager>(CreateKey{});
    try {
        TheInstance()->Load();
    } catch (...) {
        // A store that failed to load must not stay registered, or Instance would hand it out half
        // filled. With the slot empty, HasInstance is false and the next Instance call tries the
        // whole load again.
        TheInstance().reset();
        throw;
    }
    return *TheInstance();
}

void BeanManager::ResetForTests() {
    TheInstance().reset();
    TheLanguage() = kDeviceLanguage;
}

void BeanManager::Load() {
    // One start's completions, repairs and login day are stored together.
    engine::PrefsTransaction transaction;
    // Goes through SetLanguage rather than setting the value directly, so the language handlers
    // run at start-up too.
    SetLanguage(SaveReader::ReadInt(BeanKey(Bean::Language), kDeviceLanguage));
    LoadCurrency();
    // Changes the login day and time in memory only, so the wallet must be loaded before it and
    // saved after it.
    CountLoginDay();
    SavePlayerCurrency();
    LoadAdornBeans();
    LoadIllnessBeans();
    LoadEmployeeBeans();
    // Must follow the illnesses: a patient type new to the save may take its unlocked state from
    // GetIllnessLv, which would answer -1 for every group while that map is still empty.
    LoadCustomerBeans();
    mainTasks_.Load();
    LoadDailyTaskBean();
    // Numbers the layers below read later, each through the store's own GetInt: a damaged one
    // is reported, kept aside and replaced here, like any other saved value.
    for (const char* key :
         {LoadingHUDControl::kShowCgKey, GuideManager::kGuideKey, LanguageMananger::kLanguageKey}) {
        SaveReader::ReadInt(key, 0);
    }
    transaction.Commit();
}

// ---------------------------------------------------------------- language

int BeanManager::Language() {
    return TheLanguage();
}

// Sets the running language and tells the handlers; this method does not itself store the choice
// under the Language key.
void BeanManager::SetLanguage(int language) {
    TheLanguage() = language;
    HandleManager::OnLanguageModify();
}

// ---------------------------------------------------------------- wallet and login days

void BeanManager::LoadCurrency() {
    // The initial amounts from the settings are the fallbacks for the three balances, so a player
    // without a saved wallet starts with them.
    const GameSettings& settings = DataManager::GameSettings();
    // The wallet never goes below 0: a negative amount is damage, not debt.
    currency_.PlayerSilver =
        SaveReader::ReadInt64(BeanKey(Bean::PlayerSilver), settings.InitialSilver, 0);
    currency_.PlayerPrestige =
        SaveReader::ReadInt64(BeanKey(Bean::PlayerPrestige), settings.InitialPrestige, 0);
    currency_.PlayerGold =
        SaveReader::ReadInt64(BeanKey(Bean::PlayerGold), settings.InitialGold, 0);
    currency_.PlayerLoginDay = SaveReader::ReadInt(BeanKey(Bean::PlayerLoginDay), 0);
    // Without a saved login the time falls back to the earliest date. CountLoginDay then finds far
    // more than one whole day gone by and counts the first start as a login day, taking the count
    // from 0 to 1.
    currency_.PlayerLoginTime = SaveReader::ReadLocalDate(
        BeanKey(Bean::PlayerLoginTime), engine::DateTime::MinValue().ToLocalText());
}

// Decides whether this start opens a new login day. If the last counted one was Monday 09:00, a
// start on Wednesday 08:59 gives 1 whole day and does not count, while one at 09:00 gives 2 and
// does.
void BeanManager::CountLoginDay() {
    const engine::DateTime now = engine::Clock::Now();
    // A login dated after now (the device clock was set ahead, then back) counts as now, or
    // no new day would come until that date.
    if (currency_.PlayerLoginTime > now) {
        engine::Log::Error(std::string("Saved ") + BeanKey(Bean::PlayerLoginTime) + " " +
                           currency_.PlayerLoginTime.ToLocalText() +
                           " is later than now; login days count from now");
        currency_.PlayerLoginTime = now;
    }
    // Whole days truncate toward zero: a new day needs 48 hours since the last counted one.
    if ((now - currency_.PlayerLoginTime).WholeDays() > 1) {
        ++currency_.PlayerLoginDay;
        currency_.PlayerNewDay = true;
        currency_.PlayerLoginTime = now;
        engine::PlayerPrefs::SetInt("userRVADS", 0);
    } else {
        // PlayerLoginTime is left alone here, so it keeps marking the last counted day. Moving it
        // on each start would mean that a player who starts daily never reaches the two whole
        // days.
        currency_.PlayerNewDay = false;
    }
}

void BeanManager::SavePlayerCurrency() const {
    using engine::PlayerPrefs;
    // Callers such as AddPlayerSilver already hold a transaction of their own around this one;
    // this one keeps the five values together for callers that do not.
    engine::PrefsTransaction transaction;
    // Balances are 64-bit and are written as text, since the integer preference is used for int
    // values such as the login day. PlayerNewDay is not stored, as each start works it out afresh.
    PlayerPrefs::SetString(BeanKey(Bean::PlayerGold), std::to_string(currency_.PlayerGold));
    PlayerPrefs::SetString(BeanKey(Bean::PlayerPrestige), std::to_string(currency_.PlayerPrestige));
    PlayerPrefs::SetString(BeanKey(Bean::PlayerSilver), std::to_string(currency_.PlayerSilver));
    PlayerPrefs::SetString(BeanKey(Bean::PlayerLoginTime), currency_.PlayerLoginTime.ToLocalText());
    PlayerPrefs::SetInt(BeanKey(Bean::PlayerLoginDay), currency_.PlayerLoginDay);
    transaction.Commit();
}

// Changes the balance in memory only; the caller notifies and saves. Spending the exact balance is
// allowed: with 50, an amount of -50 leaves 0, while -51 is refused and the balance stays 50.
// Gains are never refused and stop at INT64_MAX.
bool BeanManager::AddToWallet(int64_t& balance, int64_t amount) {
    // Compared in single precision, as the balance check always was.
    if (amount < 0 && std::fabs(static_cast<float>(amount)) > static_cast<float>(balance)) {
        return false;
    }
    balance = SaturatedSum(balance, amount);
    return true;
}

// Returns false, with nothing changed, stored or announced, when the balance does not cover a
// negative amount. An amount of 0 succeeds: it touches neither counter but still refreshes the HUD
// and saves.
bool BeanManager::AddPlayerSilver(int64_t amount) {
    if (!AddToWallet(currency_.PlayerSilver, amount)) {
        return false;
    }
    // The panel's counter goes with the wallet.
    engine::PrefsTransaction transaction;
    if (amount < 0) {
        // The amount is passed on with its sign, so this counter runs downward: spending 30 from a
        // counter of 0 leaves -30.
        AddToCounter("Analytics_MoneyExpend", amount);
        HandleManager::OnUIResModify(FlyResType::silver);
    } else if (amount > 0) {
        AddToCounter("Analytics_MoneyEarning", amount);
    }
    // Called after the balance has changed, so a handler that reads the wallet sees the new
    // amount.
    HandleManager::OnHUDModify();
    SavePlayerCurrency();
    transaction.Commit();
    return true;
}

bool BeanManager::AddPlayerGold(int64_t amount) {
    if (!AddToWallet(currency_.PlayerGold, amount)) {
        return false;
    }
    HandleManager::OnHUDModify();
    SavePlayerCurrency();
    return true;
}

bool BeanManager::AddPlayerPrestige(int64_t amount) {
    if (!AddToWallet(currency_.PlayerPrestige, amount)) {
        return false;
    }
    // The prestige achievement goes with the wallet.
    engine::PrefsTransaction transaction;
    // Only a gain is announced; spending prestige refreshes the HUD without this notice. The
    // notice is sent inside the transaction so that what its handlers store is committed together
    // with the balance.
    if (amount > 0) {
        HandleManager::OnNotify(Notify::Prestige);
    }
    HandleManager::OnHUDModify();
    SavePlayerCurrency();
    transaction.Commit();
    return true;
}

// Picks the wallet by number: 0 silver, 1 prestige, 2 gold. This is not the order of the Bean
// keys. An unknown kind returns false, just as a refused payment does.
bool BeanManager::AddPlayerCurrency(int kind, int64_t amount) {
    switch (kind) {
        case 0:
            return AddPlayerSilver(amount);
        case 1:
            return AddPlayerPrestige(amount);
        case 2:
            return AddPlayerGold(amount);
        default:
            return false;
    }
}

// ---------------------------------------------------------------- tip box

int BeanManager::TipBalance() const {
    // A negative balance would pay a debt out of the player's acorns.
    return SaveReader::ReadInt(BeanKey(Bean::TipBalance), 0, 0);
}

void BeanManager::SetTipBalance(int balance) {
    engine::PlayerPrefs::SetInt(BeanKey(Bean::TipBalance), balance);
}

engine::DateTime BeanManager::TipTimestamp() const {
    const char* key = BeanKey(Bean::TipTimestamp);
    // The raw value is fetched besides the parsed one because the time returned by ReadLocalDate
    // does not tell whether it was saved or is the fallback.
    const auto stored = engine::PlayerPrefs::Get(key);
    const std::string* text = stored ? std::get_if<std::string>(&*stored) : nullptr;
    const engine::DateTime time = SaveReader::ReadLocalDate(key, "00:00:00");
    // Saved text counts as damaged when it is neither empty nor a local date. With no text, the
    // key can only be absent, which is a normal first use, or hold another type, which is damage;
    // HasKey tells these two apart.
    const bool unreadable = text != nullptr
                                ? !text->empty() && !engine::DateTime::TryParseLocal(*text)
                                : engine::PlayerPrefs::HasKey(key);
    if (unreadable) {
        // Reported once; the box goes on from midnight.
        engine::PlayerPrefs::SetString(key, time.ToLocalText());
    }
    return time;
}

void BeanManager::SetTipTimestamp(engine::DateTime time) {
    engine::PlayerPrefs::SetString(BeanKey(Bean::TipTimestamp), time.ToLocalText());
}

// ---------------------------------------------------------------- facilities

void BeanManager::LoadAdornBeans() {
    // The order matters: misfits are dropped first, so that the loop over the tables finds their
    // groups missing and gives them fresh records, and only then are short position lists
    // extended.
    const DataManager& data = DataManager::Instance();
    adornBeans_ = ReadMap<AdornBean>(Bean::Adorn);
    DropMisfits(Bean::Adorn, adornBeans_, [&data](const std::string& group, const AdornBean& bean) {
        const auto* levels = data.Adorns().Find(group);
        if (levels == nullptr) {
            return std::string();  // a group the tables no longer have is kept as it is
        }
        // In a group of 5 levels, selectId may be 0 to 4 and lockStatus may hold up to 69 entries,
        // which is 5 plus the 64 spare ones.
        const size_t count = levels->size();
        if (bean.selectId < 0 || static_cast<size_t>(bean.selectId) >= count) {
            return OutOfRange("selectId", bean.selectId, count, "positions");
        }
        // Longer than the group is a table that lost levels; far longer is damage.
        if (bean.lockStatus.size() > count + kSpareAdornPositions) {
            return "lockStatus has " + std::to_string(bean.lockStatus.size()) +
                   " positions, the group " + std::to_string(count);
        }
        // Other numbers cannot be let through, because the lookups compare with exactly 1 and
        // SetAdornStatus announces the first unlock only when unlock is exactly 0.
        for (const int owned : bean.lockStatus) {
            if (owned != 0 && owned != 1) {
                return "lockStatus holds " + std::to_string(owned) + ", not 0 or 1";
            }
        }
        return bean.unlock == 0 || bean.unlock == 1
                   ? std::string()
                   : "unlock " + std::to_string(bean.unlock) + " is not 0 or 1";
    });
    for (const auto& [key, levels] : data.Adorns()) {
        if (adornBeans_.Contains(key)) {
            continue;
        }
        AdornBean bean;
        // front() and lockStatus[0] rely on each group in the tables having at least one level.
        bean.groupId = levels.front().Group;
        bean.lockStatus.assign(levels.size(), 0);
        // A cost of -1 on the first level marks a group that is owned from the start: its position
        // 0 is unlocked without being bought.
        if (levels.front().NormalUnlockCost == -1) {
            bean.unlock = 1;
            bean.lockStatus[0] = 1;
        }
        adornBeans_.Set(key, bean);
    }
    // A group that gained levels since the save gets unowned positions for them.
    for (auto& [key, bean] : adornBeans_) {
        const auto* levels = data.Adorns().Find(key);
        // A group the tables no longer have gets length 0 and so stays untouched. Lists only grow:
        // in a group that went from 3 to 5 levels, 1,1,0 becomes 1,1,0,0,0, and entries beyond the
        // table are kept.
        const size_t length = levels != nullptr ? levels->size() : 0;
        if (bean.lockStatus.size() < length) {
            bean.lockStatus.resize(length, 0);
        }
    }
    SaveAdornBeans();
}

const AdornBean& BeanManager::GetAdornBean(int group) const {
    return Must(adornBeans_, group, NotOnAdornBeans);
}

// An unknown group or a position outside the list is simply not owned, so callers may probe
// freely; GetAdornBean throws for an unknown group instead.
bool BeanManager::GetAdornLvUnlock(int group, int position) const {
    const AdornBean* bean = adornBeans_.Find(Key(group));
    return bean != nullptr && position >= 0 &&
           static_cast<size_t>(position) < bean->lockStatus.size() &&
           bean->lockStatus[static_cast<size_t>(position)] == 1;
}

// Makes a position owned and also the one shown. An unknown group or a negative position changes
// no record and sends no notice.
void BeanManager::SetAdornStatus(int group, int position) {
    AdornBean* bean = adornBeans_.Find(Key(group));
    if (bean != nullptr && position >= 0) {
        const auto index = static_cast<size_t>(position);
        // A position past the end extends the list, with the gap unowned: position 5 on a list of
        // 3 makes it 6 long, and entries 3 and 4 stay 0.
        if (index >= bean->lockStatus.size()) {
            bean->lockStatus.resize(index + 1, 0);
        }
        bean->lockStatus[index] = 1;
        // UnlockAdorn goes out only with the first position a group gets, whereas UnlockSpecAdorn
        // below goes out on each successful call.
        if (bean->unlock == 0) {
            bean->unlock = 1;
            HandleManager::OnNotify(Notify::UnlockAdorn);
        }
        bean->selectId = position;
        HandleManager::OnAdornModify(group);
        HandleManager::OnNotify(Notify::UnlockSpecAdorn, {.group = group, .level = position});
    }
    SaveAdornBeans();
}

// Neither ownership nor range is checked here, so the caller must pass a position of the group. A
// selectId outside the table makes LoadAdornBeans drop the whole record, with its owned positions,
// at the next start.
void BeanManager::SetSelectAdorn(int group, int position) {
    if (AdornBean* bean = adornBeans_.Find(Key(group))) {
        bean->selectId = position;
        HandleManager::OnAdornModify(group);
        HandleManager::OnHUDModify();
    }
    SaveAdornBeans();
}

// Adds up all owned positions, not just the one shown. With outputs 10, 20 and 40 and positions 0
// and 2 owned, the result is 50. A group missing from the tables or the save gives 0.
int64_t BeanManager::GetAdornOutPut(int group) const {
    int64_t sum = 0;
    if (const auto* levels = DataManager::Instance().Adorns().Find(Key(group))) {
        for (size_t i = 0; i < levels->size(); ++i) {
            if (GetAdornLvUnlock(group, static_cast<int>(i))) {
                sum += (*levels)[i].Output;
            }
        }
    }
    return sum;
}

// Works like GetAdornOutPut, over the same owned positions, but sums OtherCost.
int64_t BeanManager::GetAdornOtherOutCost(int group) const {
    int64_t sum = 0;
    if (const auto* levels = DataManager::Instance().Adorns().Find(Key(group))) {
        for (size_t i = 0; i < levels->size(); ++i) {
            if (GetAdornLvUnlock(group, static_cast<int>(i))) {
                sum += (*levels)[i].OtherCost;
            }
        }
    }
    return sum;
}

void BeanManager::SaveAdornBeans() const {
    WriteMap(Bean::Adorn, adornBeans_);
}

// ---------------------------------------------------------------- illnesses

void BeanManager::LoadIllnessBeans() {
    illnessBeans_ = ReadMap<IllnessBean>(Bean::Illness);
    DropMisfits(Bean::Illness, illnessBeans_,
                [](const std::string& group, const IllnessBean& bean) {
                    // Illness levels index the rows directly, so a group of 4 rows accepts 0 to 3;
                    // a group the tables lack is kept unchecked.
                    const auto* levels = DataManager::Instance().Illnesses().Find(group);
                    return levels == nullptr ||
                                   (bean.lv >= 0 && static_cast<size_t>(bean.lv) < levels->size())
                               ? std::string()
                               : OutOfRange("lv", bean.lv, levels->size(), "levels");
                });
    for (const auto& [key, levels] : DataManager::Instance().Illnesses()) {
        if (illnessBeans_.Contains(key)) {
            continue;
        }
        IllnessBean bean;
        bean.groupId = levels.front().Group;
        // A claim of -1 on the first row means the illness is known from the start, and level 1 is
        // the lowest that GetUnlockedIllness counts as learned.
        bean.lv = levels.front().PrestigeClaim == -1 ? 1 : 0;
        illnessBeans_.Set(key, bean);
    }
    SaveIllnessBeans();
}

const IllnessBean& BeanManager::GetIllnessBean(int group) const {
    return Must(illnessBeans_, group, NotOnIllnessBeans);
}

// Returns -1 for an unknown group instead of throwing, so a test for a level above 0 covers both
// unknown and unlearned illnesses.
int BeanManager::GetIllnessLv(int group) const {
    const IllnessBean* bean = illnessBeans_.Find(Key(group));
    return bean != nullptr ? bean->lv : -1;
}

void BeanManager::SetIllnessLv(int group, int lv) {
    if (IllnessBean* bean = illnessBeans_.Find(Key(group))) {
        bean->lv = lv;
    }
    HandleManager::OnNotify(Notify::UpgradeIllness, {.group = group, .level = lv});
    SaveIllnessBeans();
}

// The records are copies: changing one does not reach the store, which takes new levels through
// SetIllnessLv.
std::vector<IllnessBean> BeanManager::GetUnlockedIllness() const {
    std::vector<IllnessBean> learned;
    for (const auto& [key, bean] : illnessBeans_) {
        if (bean.lv > 0) {
            learned.push_back(bean);
        }
    }
    return learned;
}

void BeanManager::SaveIllnessBeans() const {
    WriteMap(Bean::Illness, illnessBeans_);
}

// ---------------------------------------------------------------- staff

void BeanManager::LoadEmployeeBeans() {
    employeeBeans_ = ReadMap<EmployeeBean>(Bean::Employee);
    // Staff levels count from 1 (0 is not hired), so the last level is the group's count.
    DropMisfits(Bean::Employee, employeeBeans_,
                [](const std::string& group, const EmployeeBean& bean) {
                    // A group of 3 rows accepts levels 0 to 3. Those are four values, which is why
                    // the message is given the row count plus one.
                    const auto* levels = DataManager::Instance().Employees().Find(group);
                    return levels == nullptr ||
                                   (bean.lv >= 0 && static_cast<size_t>(bean.lv) <= levels->size())
                               ? std::string()
                               : OutOfRange("lv", bean.lv, levels->size() + 1, "levels");
                });
    for (const auto& [key, levels] : DataManager::Instance().Employees()) {
        if (employeeBeans_.Contains(key)) {
            continue;
        }
        EmployeeBean bean;
        bean.groupId = levels.front().Group;
        employeeBeans_.Set(key, bean);
    }
    SaveEmployeeBeans();
}

// The reference is to the stored record itself. A change made through it is in memory at once but
// reaches the preferences only with the next SaveEmployeeBeans, which the staff setters also call.
EmployeeBean& BeanManager::GetEmployeeBean(int group) {
    return Must(employeeBeans_, group, NotOnEmployeeBeans);
}

int BeanManager::GetEmployeeLv(int group) const {
    return Must(employeeBeans_, group, NotInEmployee).lv;
}

void BeanManager::SetEmployeeLv(int group, int lv) {
    // The lookup comes first, so an unknown group throws before any hook or notice has gone out.
    Must(employeeBeans_, group, NotInEmployee).lv = lv;
    // Level 1 is the hire itself, since 0 means not hired; later upgrades skip this hook and send
    // only the notice below.
    if (lv == 1) {
        GameHooks::OnEmployeeBeanUpdate(group, lv);
    }
    HandleManager::OnNotify(Notify::UpgradeEmpolyee, {.group = group, .level = lv});
    SaveEmployeeBeans();
}

int BeanManager::GetEmployeeState(int group) const {
    return Must(employeeBeans_, group, NotInEmployee).workState;
}

void BeanManager::SetEmployeeState(int group, int state) {
    EmployeeBean& bean = Must(employeeBeans_, group, NotInEmployee);
    if (bean.workState != state) {
        HandleManager::OnHUDModify();
    }
    // The nurse and the guard never rest.
    bean.workState = group == 100 || group == 400 ? 1 : state;
    SaveEmployeeBeans();
}

engine::DateTime BeanManager::GetEmployeeDueTime(int group) const {
    return Must(employeeBeans_, group, NotInEmployee).workDueTime;
}

void BeanManager::SetEmployeeDueTime(int group, engine::DateTime time) {
    Must(employeeBeans_, group, NotInEmployee).workDueTime = time;
    SaveEmployeeBeans();
}

void BeanManager::SetEmployeeCdTime(int group, engine::DateTime time) {
    Must(employeeBeans_, group, NotInEmployee).cdTime = time;
    SaveEmployeeBeans();
}

void BeanManager::SaveEmployeeBeans() const {
    WriteMap(Bean::Employee, employeeBeans_);
}

// ---------------------------------------------------------------- patient types

void BeanManager::LoadCustomerBeans() {
    // Patient records carry no level to compare with the tables, so there is no misfit check here,
    // only the filling in of missing groups.
    customerBeans_ = ReadMap<CustomerBean>(Bean::Customer);
    for (const Customer& customer : DataManager::Instance().Customers()) {
        const std::string key = Key(customer.Group);
        if (customerBeans_.Contains(key)) {
            continue;
        }
        CustomerBean bean;
        bean.groupId = customer.Group;
        // The first requirement that is set decides: the illness, then prestige, then the
        // facility. With UnlockHair 3, the type starts unlocked if illness group 3 is already at
        // level 1 or more. When only a facility is required, the record keeps its default state.
        if (customer.UnlockHair != -1) {
            bean.unlocked = GetIllnessLv(customer.UnlockHair) > 0;
        } else if (customer.UnlockPrestige != -1) {
            bean.unlocked = false;
        } else if (customer.UnlockAdorn == "-1") {
            // No requirement at all: there from the start, without its introduction.
            bean.unlocked = true;
            bean.attended = true;
        }
        customerBeans_.Set(key, bean);
    }
    SaveCustomerBeans();
}

bool BeanManager::GetCustomerUnlock(int group) const {
    return Must(customerBeans_, group, NotInCustomer).unlocked;
}

void BeanManager::SetCustomerUnlock(int group, bool unlocked) {
    Must(customerBeans_, group, NotInCustomer).unlocked = unlocked;
    // The record is already changed when the notice goes out, so handlers that ask
    // GetCustomerUnlock get the new answer. Locking a type again is saved without a notice.
    if (unlocked) {
        HandleManager::OnNotify(Notify::UnlockCustomer, {.group = group});
    }
    SaveCustomerBeans();
}

std::vector<int> BeanManager::GetUnlockedCustomers() const {
    std::vector<int> groups;
    for (const auto& [key, bean] : customerBeans_) {
        if (bean.unlocked) {
            groups.push_back(bean.groupId);
        }
    }
    return groups;
}

// Lets a caller change several fields with a single save. The setter must hold a function, as
// calling an empty std::function throws; for an unknown group it is not called and nothing is
// saved.
void BeanManager::SetCustomerBeanProp(int group, const std::function<void(CustomerBean&)>& setter) {
    if (CustomerBean* bean = customerBeans_.Find(Key(group))) {
        setter(*bean);
        SaveCustomerBeans();
    }
}

void BeanManager::SaveCustomerBeans() const {
    WriteMap(Bean::Customer, customerBeans_);
}

// ---------------------------------------------------------------- tasks

std::optional<MainTaskCount> BeanManager::CurrentMainTaskCount() const {
    const int current = GetCurrentMainTask();
    const auto& tasks = DataManager::Instance().MainTasks();
    // The current index may lie outside the table, and this check keeps it from being used for a
    // lookup: with 20 tasks, 0 to 19 give a count and 20 gives none.
    if (current < 0 || static_cast<size_t>(current) >= tasks.size())
        return std::nullopt;
    return MainTaskChain::CountOf(DataManager::Instance().GetMainTask(current),
                                  GetMainTaskBean(current));
}

// The store passes itself along so that the task chain can consult the player's state while it
// counts.
void BeanManager::AddMainTaskProgress(int value, TaskType type) {
    mainTasks_.AddMainTaskProgress(value, type, *this);
}

void BeanManager::LoadDailyTaskBean() {
    // Depends on the login days, so Load calls this only after CountLoginDay has settled them for
    // this start.
    dailyTasks_.LoadDailyTaskBean(GetPlayerLoginDays());
}

void BeanManager::AddDailyTaskFinishValue(int type, int value, int customerGroup) {
    dailyTasks_.AddDailyTaskFinishValue(type, value, customerGroup);
}

void BeanManager::SetDailyTaskFinishGeted(int id, bool value) {
    dailyTasks_.SetDailyTaskFinishGeted(id, value);
}
