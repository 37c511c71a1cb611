// A damaged saved value costs that value only: the game still starts, the error log names the
// key, the unreadable value is kept beside it exactly as it was, and every other value is kept.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../../support/ChildProcess.h"
#include "game/framework/GuideManager.h"
#include "game/framework/HandleManager.h"
#include "game/framework/LanguageMananger.h"
#include "game/platform/AnalyticsManager.h"
#include "game/save/Bean.h"
#include "game/save/GameFixture.h"
#include "game/save/SaveReader.h"
#include "game/tasks/AchieveManager.h"

namespace {

using engine::PlayerPrefs;

// Plays a little into a real store file, closes it, overwrites one key directly through SQLite and
// starts the game on the result. Two snapshots of the known keys, one taken before that start and
// one after it, show which values moved, and the fixture's error list shows what was reported. A
// second start must then be silent, and the closed file is queried for the value set aside. The
// helpers that edit or query the file run only while the game has it closed. This type is one
// snapshot entry: the same key read as text and as a number.
struct Stored {
    std::string text;
    int number;
    bool operator==(const Stored&) const = default;
};

std::vector<std::string> AllKeys() {
    std::vector<std::string> keys;
    // The walk relies on the enumerators running without gaps from 0 to TherapeuticCentre. One
    // placed after it would be left out of the snapshots, and a loss of its value would go
    // unnoticed.
    for (int bean = 0; bean <= static_cast<int>(Bean::TherapeuticCentre); ++bean) {
        keys.emplace_back(BeanKey(static_cast<Bean>(bean)));
    }
    // Keys stored outside the Bean enum have to be listed by hand. A new one needs adding here to
    // be covered by the check that other values are kept.
    for (const char* other : {"AchieveBeanList", "userRVADS", "IsNewUser", "IsNewUserRVADS",
                              "FirstOpenTime", "Analytics_MoneyEarning", "Analytics_MoneyExpend",
                              "IsShowCG", "guideIndex", "GameLanguage"}) {
        keys.emplace_back(other);
    }
    return keys;
}

std::map<std::string, Stored> Snapshot() {
    std::map<std::string, Stored> values;
    for (const std::string& key : AllKeys()) {
        // The fallbacks make an absent key look different from one holding an empty text or 0.
        // Reading both ways catches a change whichever way the key is stored.
        values[key] = {PlayerPrefs::GetString(key, "<none>"), PlayerPrefs::GetInt(key, INT_MIN)};
    }
    return values;
}

// A value as the store file holds it, written straight into the file as a hand edit or a damaged
// disk would: a text, a blob or a 64-bit integer.
struct Garbage {
    enum class Kind { Text, Blob, Integer };
    // Both constructors are implicit so that the case table can give a plain string. This one
    // keeps embedded zero bytes, which the damaged Adorn blob needs: its length of 9 is passed
    // explicitly to cover the zero and the byte after it.
    Garbage(std::string text) : bytes(std::move(text)) {}
    // Needed beside the std::string constructor, since a literal would otherwise take two
    // user-defined conversions to become a Garbage, and C++ applies only one implicitly.
    Garbage(const char* text) : bytes(text) {}
    static Garbage Blob(std::string bytes) {
        Garbage g(std::move(bytes));
        g.kind = Kind::Blob;
        return g;
    }
    static Garbage Integer(int64_t value) {
        Garbage g("");
        g.kind = Kind::Integer;
        g.integer = value;
        return g;
    }
    // Labels the failing case in the test output. The lengths are capped because one case holds
    // 200,000 brackets.
    std::string Shown() const {
        switch (kind) {
            case Kind::Blob:
                return "blob " + bytes.substr(0, 40);
            case Kind::Integer:
                return "integer " + std::to_string(integer);
            default:
                return bytes.substr(0, 80);
        }
    }

    Kind kind = Kind::Text;
    // Holds the content for Text and Blob; an Integer leaves it empty and uses the field below.
    std::string bytes;
    int64_t integer = 0;
};

void Bind(sqlite3_stmt* statement, int index, const Garbage& g) {
    switch (g.kind) {
        case Garbage::Kind::Blob:
            // The size is passed explicitly, so zero bytes inside the value reach the file. An
            // empty string still has a non-null data pointer, so Blob("") is bound as a
            // zero-length blob and not as NULL. SQLITE_TRANSIENT makes SQLite take its own copy.
            sqlite3_bind_blob(statement, index, g.bytes.data(), static_cast<int>(g.bytes.size()),
                              SQLITE_TRANSIENT);
            break;
        case Garbage::Kind::Integer:
            sqlite3_bind_int64(statement, index, g.integer);
            break;
        default:
            sqlite3_bind_text(statement, index, g.bytes.data(), static_cast<int>(g.bytes.size()),
                              SQLITE_TRANSIENT);
            break;
    }
}

// Runs one statement on the closed store file with `key` and `g` bound as ?1 and ?2; the first
// column of its row, or -1.
int OnFile(const std::filesystem::path& file, const char* sql, const std::string& key,
           const Garbage& g) {
    sqlite3* db = nullptr;
    // Without the create flag, a wrong path cannot quietly produce a new, empty database.
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    Bind(statement, 2, g);
    // The column has to be read before the statement is finalized. An INSERT returns no row and so
    // gives -1, as does a SELECT that finds no such key.
    const int result =
        sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one open.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

void Store(const std::filesystem::path& file, const std::string& key, const Garbage& g) {
    // Replacing covers both a key that Play has already written and one that is not in the file
    // yet.
    OnFile(file, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2);", key, g);
}

// The file holds exactly `g` under `key`: the same kind and the same bytes.
bool Holds(const std::filesystem::path& file, const std::string& key, const Garbage& g) {
    // Comparing typeof as well keeps the number 30 and the text "30" apart, even if SQLite
    // converts one for the comparison. A mismatch gives 0 and a missing key -1, and neither equals
    // 1.
    return OnFile(file,
                  "SELECT typeof(value) = typeof(?2) AND value = ?2 FROM prefs WHERE key = ?1;",
                  key, g) == 1;
}

// ",0" n times: the rest of a lockStatus array.
std::string Zeros(int n) {
    // Zeros(2) gives ",0,0". After an opening "[1", Zeros(200) makes an array of 201 entries for a
    // group with three levels.
    std::string zeros;
    for (int i = 0; i < n; ++i) {
        zeros += ",0";
    }
    return zeros;
}

class UnreadableSaveTest : public testkit::GameFixture {
  protected:
    // A save with progress in every kind of record.
    void Play() {
        // The progress is chosen so that a reset shows: prestige 45, staff level 2 and a tip
        // balance of 30 all fall back to 0 when their key is damaged.
        BeanManager& store = Boot();
        PlayerPrefs::SetInt("Language", 0);
        store.AddPlayerSilver(1234);
        store.AddPlayerGold(7);
        store.AddPlayerPrestige(45);
        store.SetAdornStatus(100, 0);
        store.SetIllnessLv(200, 1);
        store.SetEmployeeLv(200, 2);
        store.SetCustomerUnlock(105, true);
        store.SetTipBalance(30);
        store.SetTipTimestamp(Start().AddMinutes(-5));
        PlayerPrefs::SetInt(GuideManager::kGuideKey, 14);
        PlayerPrefs::SetInt(LanguageMananger::kLanguageKey, 1);
        // This one call is the base for the advert counts checked later: the IsNewUser case calls
        // it again and expects 2.
        AnalyticsManager::Instance().SetRVADS();
        for (int i = 0; i < 12; ++i) {
            HandleManager::OnNotify(Notify::Junk);
        }
        AchieveManager::Instance();
    }

    // A start that reads every key: the store's own at boot, the rest where they are used.
    BeanManager& StartAndRead() {
        BeanManager& store = Restart();
        // The results are dropped on purpose, as the calls are here to make the reads happen. On
        // the second start no case check runs, so without them a tip value that was still damaged
        // would not be noticed.
        store.TipTimestamp();
        store.TipBalance();
        AchieveManager::Instance();
        // An instance built earlier would not read its keys again, so it is discarded before the
        // next one is made.
        AnalyticsManager::ResetForTests();
        AnalyticsManager::Instance();
        return store;
    }
};

TEST_F(UnreadableSaveTest, OnlyTheUnreadableKeyStartsOverFromItsDefault) {
    struct Case {
        const char* key;
        Garbage garbage;
        // Keys that may differ afterwards because the start or the check rewrites them. A lost
        // PlayerLoginTime, for example, counts another login day, which moves PlayerLoginDay from
        // 1 to 2.
        std::set<std::string> alsoChanges;
        // Runs between the two snapshots, so whatever it writes must be listed in alsoChanges: the
        // Analytics_MoneyEarning check adds silver and therefore names PlayerSilver.
        std::function<void(BeanManager&)> check;
    };
    // The entries cover broken syntax, wrong kinds and numbers out of range. Digits do not excuse
    // the wrong kind: the text "30" is refused for TipBalance, which is stored as a number, and
    // the blob "1234" for PlayerSilver, which is stored as text. 5000000000 fits 64 bits but not
    // the 32-bit maximum of 2147483647, and 99999999999999999999 fits neither.
    const std::vector<Case> cases = {
        {"PlayerSilver", "12ab", {}, [](BeanManager& s) { EXPECT_EQ(s.GetPlayerSilver(), 200); }},
        {"PlayerPrestige", "--", {}, [](BeanManager& s) { EXPECT_EQ(s.GetPlayerPrestige(), 0); }},
        {"PlayerGold",
         "99999999999999999999",
         {},
         [](BeanManager& s) { EXPECT_EQ(s.GetPlayerGold(), 0); }},
        // The earliest date counts a new login day.
        {"PlayerLoginTime",
         "someday",
         {"PlayerLoginDay", "userRVADS"},
         [](BeanManager& s) { EXPECT_EQ(s.GetPlayerLoginDays(), 2); }},
        {"Adorn",
         R"({"100":)",
         {},
         [](BeanManager& s) { EXPECT_FALSE(s.GetAdornLvUnlock(100, 0)); }},
        {"Illness", "[oops", {}, [](BeanManager& s) { EXPECT_EQ(s.GetIllnessLv(200), 0); }},
        // Well-formed, but far deeper than any record: refused, never walked.
        {"Customer",
         std::string(100000, '[') + std::string(100000, ']'),
         {},
         [](BeanManager& s) { EXPECT_FALSE(s.GetCustomerUnlock(105)); }},
        {"Employee",
         R"({"200":{"groupId":200,"lv":"x"}})",
         {},
         [](BeanManager& s) { EXPECT_EQ(s.GetEmployeeLv(200), 0); }},
        {"Customer",
         "not json",
         {},
         [](BeanManager& s) { EXPECT_FALSE(s.GetCustomerUnlock(105)); }},
        {"MainTask",
         R"({"0":{"ID":"zero"}})",
         {},
         [](BeanManager& s) {
             // One bad field in task 0 discards the whole value, and the full set of six tasks is
             // built again from its defaults.
             EXPECT_EQ(s.MainTasks().Records().Size(), 6u);
             EXPECT_FALSE(s.GetMainTaskFinish(0));
         }},
        {"DailyTask",
         "{]",
         {"DailyTaskTime"},
         [](BeanManager& s) { EXPECT_EQ(s.dailyTaskBeans().Size(), 6u); }},
        {"DailyTaskTime",
         "13/45/2024 99:00:00",
         {"DailyTask"},
         [](BeanManager& s) { EXPECT_EQ(s.DailyTaskTime(), Start()); }},
        {"TipTimestamp",
         "garbage",
         {},
         [](BeanManager& s) { EXPECT_EQ(s.TipTimestamp(), Start().Date()); }},
        // Numbers that would size or index past the tables: the record starts over.
        {"Employee",
         R"({"200":{"groupId":200,"lv":2147483647,"workState":1}})",
         {},
         [](BeanManager& s) { EXPECT_EQ(s.GetEmployeeLv(200), 0); }},
        {"Employee",
         R"({"200":{"groupId":200,"lv":-1,"workState":1}})",
         {},
         [](BeanManager& s) { EXPECT_EQ(s.GetEmployeeLv(200), 0); }},
        {"Adorn",
         R"({"1300":{"groupId":1300,"selectId":1000,"unlock":1,"lockStatus":[1,0]}})",
         {},
         [](BeanManager& s) { EXPECT_EQ(s.GetAdornBean(1300).selectId, 0); }},
        {"Adorn",
         R"({"100":{"groupId":100,"selectId":0,"unlock":1,"lockStatus":[1)" + Zeros(200) + "]}}",
         {},
         [](BeanManager& s) { EXPECT_EQ(s.GetAdornBean(100).lockStatus.size(), 3u); }},
        {"Adorn",
         R"({"100":{"groupId":100,"selectId":0,"unlock":1,"lockStatus":[7,0,0]}})",
         {},
         [](BeanManager& s) { EXPECT_FALSE(s.GetAdornLvUnlock(100, 0)); }},
        {"Illness",
         R"({"200":{"groupId":200,"lv":7}})",
         {},
         [](BeanManager& s) { EXPECT_EQ(s.GetIllnessLv(200), 0); }},
        // Values of the wrong kind, or no value at all, are never taken silently.
        {"Adorn", "", {}, [](BeanManager& s) { EXPECT_FALSE(s.GetAdornLvUnlock(100, 0)); }},
        {"IsShowCG",
         "shown",
         {},
         [](BeanManager&) { EXPECT_EQ(PlayerPrefs::GetInt("IsShowCG", -1), 0); }},
        {"PlayerSilver", "-5", {}, [](BeanManager& s) { EXPECT_EQ(s.GetPlayerSilver(), 200); }},
        {"PlayerLoginDay", "3", {}, [](BeanManager& s) { EXPECT_EQ(s.GetPlayerLoginDays(), 0); }},
        {"CurrentMainTask", "2", {}, [](BeanManager& s) { EXPECT_EQ(s.GetCurrentMainTask(), 0); }},
        {"AchieveBeanList",
         R"({"600":{"groupId":600,"value":"lots"}})",
         {},
         [](BeanManager&) { EXPECT_EQ(AchieveManager::Instance().GetAchieveBean(600).value, 0); }},
        {"Employee",
         R"({"200":{"groupId":200,"lv":99999999999999999999,"workState":1}})",
         {},
         [](BeanManager& s) { EXPECT_EQ(s.GetEmployeeLv(200), 0); }},
        {"Illness",
         R"({"200":{"groupId":200,"lv":1e400}})",
         {},
         [](BeanManager& s) { EXPECT_EQ(s.GetIllnessLv(200), 0); }},
        // Kinds of value the game never stores, as a hand edit or a damaged disk leaves them.
        {"Adorn",
         Garbage::Blob(std::string("{\"100\":\0\xff", 9)),
         {},
         [](BeanManager& s) { EXPECT_FALSE(s.GetAdornLvUnlock(100, 0)); }},
        {"Adorn",
         Garbage::Integer(5000000000),
         {},
         [](BeanManager& s) { EXPECT_FALSE(s.GetAdornLvUnlock(100, 0)); }},
        {"Illness",
         Garbage::Integer(1),
         {},
         [](BeanManager& s) { EXPECT_EQ(s.GetIllnessLv(200), 0); }},
        {"PlayerGold",
         Garbage::Integer(5000000000),
         {},
         [](BeanManager& s) { EXPECT_EQ(s.GetPlayerGold(), 0); }},
        {"PlayerSilver",
         Garbage::Blob("1234"),
         {},
         [](BeanManager& s) { EXPECT_EQ(s.GetPlayerSilver(), 200); }},
        {"PlayerPrestige",
         Garbage::Integer(-5),
         {},
         [](BeanManager& s) { EXPECT_EQ(s.GetPlayerPrestige(), 0); }},
        {"PlayerLoginDay",
         Garbage::Integer(int64_t{1} << 40),
         {},
         [](BeanManager& s) { EXPECT_EQ(s.GetPlayerLoginDays(), 0); }},
        {"PlayerLoginDay", "", {}, [](BeanManager& s) { EXPECT_EQ(s.GetPlayerLoginDays(), 0); }},
        {"PlayerLoginTime",
         Garbage::Blob("\x01\x02"),
         {"PlayerLoginDay", "userRVADS"},
         [](BeanManager& s) { EXPECT_EQ(s.GetPlayerLoginDays(), 2); }},
        {"CurrentMainTask",
         Garbage::Blob(""),
         {},
         [](BeanManager& s) { EXPECT_EQ(s.GetCurrentMainTask(), 0); }},
        {"DailyTaskTime",
         Garbage::Integer(20240307),
         {"DailyTask"},
         [](BeanManager& s) { EXPECT_EQ(s.DailyTaskTime(), Start()); }},
        {"TipTimestamp",
         Garbage::Blob("x"),
         {},
         [](BeanManager& s) { EXPECT_EQ(s.TipTimestamp(), Start().Date()); }},
        // Numbers the rest of the game reads.
        {"TipBalance", "30", {}, [](BeanManager& s) { EXPECT_EQ(s.TipBalance(), 0); }},
        {"TipBalance",
         Garbage::Integer(-30),
         {},
         [](BeanManager& s) { EXPECT_EQ(s.TipBalance(), 0); }},
        {"Language", "zh", {}, [](BeanManager&) { EXPECT_EQ(BeanManager::Language(), 0); }},
        {"guideIndex",
         Garbage::Blob("14"),
         {},
         [](BeanManager&) { EXPECT_EQ(PlayerPrefs::GetInt(GuideManager::kGuideKey, -1), 0); }},
        {"GameLanguage",
         "english",
         {},
         [](BeanManager&) {
             EXPECT_EQ(PlayerPrefs::GetInt(LanguageMananger::kLanguageKey, -1), 0);
         }},
        {"Analytics_MoneyEarning",
         Garbage::Integer(INT64_MAX),
         {"PlayerSilver"},
         [](BeanManager& s) {
             // The counter held the largest 64-bit number, so the total of 5 proves that counting
             // began again from zero.
             s.AddPlayerSilver(5);
             EXPECT_EQ(PlayerPrefs::GetInt("Analytics_MoneyEarning"), 5);
         }},
        {"userRVADS",
         Garbage::Integer(-3),
         {"IsNewUserRVADS"},
         [](BeanManager&) {
             // Rebuilding the manager makes it count from what is stored now. The refused -3
             // leaves 0, and one call brings it to 1.
             AnalyticsManager::ResetForTests();
             AnalyticsManager::Instance().SetRVADS();
             EXPECT_EQ(PlayerPrefs::GetInt(AnalyticsManager::kUserAdsKey), 1);
         }},
        {"IsNewUser",
         "no",
         {"IsNewUserRVADS", "userRVADS"},
         [](BeanManager&) {
             // Play has counted one advert for the new player. A second one reaching 2 shows that
             // the unreadable flag neither ended that status nor cleared the count.
             AnalyticsManager::ResetForTests();
             AnalyticsManager::Instance().SetRVADS();
             EXPECT_EQ(PlayerPrefs::GetInt(AnalyticsManager::kNewUserAdsKey), 2)
                 << "still a new player";
         }},
        {"FirstOpenTime",
         Garbage::Blob("yesterday"),
         {},
         [](BeanManager&) {
             // With no readable date, the first opening is recorded again as the fixture's present
             // time.
             AnalyticsManager::ResetForTests();
             AnalyticsManager::Instance();
             EXPECT_EQ(PlayerPrefs::GetString(AnalyticsManager::kFirstOpenTimeKey),
                       Start().ToLocalText());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.garbage.Shown());
        // Each case gets its own directory and a store on disk, since Store and Holds open the
        // file themselves and a store in memory would give them nothing to open.
        childprocess::TempDir dir("acorn-unreadable");
        const std::filesystem::path file = dir.path() / PlayerPrefs::kFileName;
        PlayerPrefs::Open(dir.path());
        GameState::Reset();
        AnalyticsManager::ResetForTests();
        Play();
        PlayerPrefs::Close();
        Store(file, c.key, c.garbage);
        PlayerPrefs::Open(dir.path());
        // Taken after the damage and before the game reads anything, so any later difference comes
        // from the start or the check. The damaged key differs by design and is skipped in the
        // comparison.
        const std::map<std::string, Stored> before = Snapshot();
        // Messages from playing or from the snapshot must not count towards the single one
        // expected below.
        errors.clear();

        BeanManager* store = nullptr;
        ASSERT_NO_THROW(store = &StartAndRead());
        c.check(*store);

        // Exactly one message is allowed although the value may be asked for repeatedly, by the
        // start and again by the check. The assertion is fatal because the next lines index
        // errors[0].
        ASSERT_EQ(errors.size(), 1u);
        // The printed part is cut so that a message wrongly holding a huge value does not flood
        // the output.
        EXPECT_NE(errors[0].find(c.key), std::string::npos) << errors[0].substr(0, 300);
        EXPECT_LT(errors[0].size(), 400u) << "a message never holds a whole value";
        const std::map<std::string, Stored> after = Snapshot();
        for (const std::string& key : AllKeys()) {
            if (key != c.key && !c.alsoChanges.count(key)) {
                EXPECT_EQ(after.at(key), before.at(key)) << key << " was not kept";
            }
        }

        // The next start reads the repaired value without complaint.
        errors.clear();
        StartAndRead();
        // The front() call is reached only when the expectation fails, and then the list has an
        // entry, so an empty list is never dereferenced.
        EXPECT_TRUE(errors.empty()) << errors.front();
        PlayerPrefs::Close();
        // Looking after the second start also shows that the repaired key did not overwrite the
        // copy set aside by the first.
        EXPECT_TRUE(Holds(file, SaveReader::BackupKey(c.key), c.garbage))
            << "the original is kept as it was";
        EXPECT_FALSE(Holds(file, c.key, c.garbage)) << "the default took its place";
    }
}

// A store edited by hand may hold numbers where the game writes texts.
TEST_F(UnreadableSaveTest, AmountsStoredAsNumbersAreReadOrKeptAside) {
    // A whole number can be taken as an amount, so 345 is accepted, but 1.5 cannot and starts over
    // from 0 with one message.
    PlayerPrefs::SetInt("PlayerSilver", 345);
    PlayerPrefs::SetFloat("PlayerGold", 1.5f);
    const BeanManager& store = Boot();
    EXPECT_EQ(store.GetPlayerSilver(), 345);
    EXPECT_EQ(store.GetPlayerGold(), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("PlayerGold"), std::string::npos) << errors[0];
    // The copy goes under the key with ".unreadable" appended and is still a float, not turned
    // into text. 1.5 is exact in binary, so comparing for equality is sound.
    EXPECT_EQ(PlayerPrefs::GetFloat("PlayerGold.unreadable"), 1.5f) << "kept as it was";
    EXPECT_EQ(PlayerPrefs::GetString("PlayerSilver"), "345") << "written back as text";
}

}  // namespace
