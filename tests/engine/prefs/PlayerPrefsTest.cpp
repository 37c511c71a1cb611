/*
 * Checks that the static PlayerPrefs calls give the same results on an in-memory store and on an
 * SQLite file: typed reads, defaults, copying, deletion and transactions. PlayerPrefs holds one
 * store for the whole process, so the fixture opens it before a case and closes it afterwards.
 * Cases write, call Reopen and then read, so on SQLite the expectations see what reached the file,
 * while in memory they see the live store. The transaction cases compare snapshots of the same few
 * keys with the state from before or after a change. Two plain tests at the end stand outside the
 * store parameter and cover calls without a store and the files left on disk.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "TempDir.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsError.h"
#include "engine/prefs/PrefsTransaction.h"

namespace engine {
namespace {

// The test parameter: Reopen chooses the store by it, and StoreName turns it into the last part of
// the test's name.
enum class StoreKind { Memory, Sqlite };

// Every case runs on both stores: the in-memory one the other tests use must behave like the
// file the game uses.
class PlayerPrefsTest : public ::testing::TestWithParam<StoreKind> {
  protected:
    // TearDown has closed the store of the case before, so this first Reopen starts a fresh one
    // for either kind.
    void SetUp() override { Reopen(); }
    // Runs before the fixture's members are destroyed, so the SQLite file is closed by the time
    // dir_ goes away.
    void TearDown() override { PlayerPrefs::Close(); }

    // The SQLite store is closed and opened again, so values must come back from the file.
    void Reopen() {
        if (GetParam() == StoreKind::Sqlite) {
            // No Close comes first: when a store is already open, Open itself has to let go of it,
            // as the same file cannot be held twice.
            PlayerPrefs::Open(dir_.Path());
        } else if (!PlayerPrefs::IsOpen()) {
            // Reached by the first call of a case. Later calls keep the memory store, whose values
            // have no file to come back from.
            PlayerPrefs::UseMemory();
        }
    }

    // GoogleTest builds a new fixture object for each test, so no two cases share a folder.
    TempDir dir_;
};

TEST_P(PlayerPrefsTest, ValuesComeBackByKindWithDefaultsOtherwise) {
    const std::string longText(5000, 'x');
    PlayerPrefs::SetInt("IsShowCG", 1);
    // The lowest 32-bit int, written as a subtraction because 2147483648 does not fit an int
    // literal.
    PlayerPrefs::SetInt("Language", -2147483647 - 1);
    // 0.1f has no exact binary form, and the read below compares with ==, so the store must bring
    // back the very same float.
    PlayerPrefs::SetFloat("volume", 0.1f);
    PlayerPrefs::SetString("PlayerSilver", "9000000000");
    PlayerPrefs::SetString("tip", "橡子不足，还差");
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetString("long", longText);
    // Quotes and a semicolon would break an SQL statement that had the key pasted into its text.
    PlayerPrefs::SetString("key with 'quotes' and ;", "v");
    Reopen();

    EXPECT_EQ(PlayerPrefs::GetInt("IsShowCG"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Language", 5), -2147483647 - 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerSilver"), "9000000000");
    EXPECT_EQ(PlayerPrefs::GetString("tip"), "橡子不足，还差");
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
    EXPECT_EQ(PlayerPrefs::GetString("long"), longText);
    EXPECT_EQ(PlayerPrefs::GetString("key with 'quotes' and ;"), "v");

    // Absent keys and keys of another kind give the default; nothing is converted.
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("missing", "d"), "d");
    // The stored value is the text 9000000000, which is all digits; GetInt must still give -1
    // instead of parsing it.
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerSilver", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("IsShowCG", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("volume", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetString("IsShowCG", "none"), "none");
    EXPECT_TRUE(PlayerPrefs::HasKey("PlayerSilver"));
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
}

// A key holds one value of one kind. Setting userRVADS to the int 0 replaces the text "2", so
// reading it as text then gives the default.
TEST_P(PlayerPrefsTest, LastSetWinsEvenAcrossKinds) {
    PlayerPrefs::SetInt("guideIndex", 3);
    PlayerPrefs::SetInt("guideIndex", 4);
    PlayerPrefs::SetString("userRVADS", "2");
    PlayerPrefs::SetInt("userRVADS", 0);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("guideIndex"), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("userRVADS", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetString("userRVADS", "gone"), "gone");
}

// Keeping a damaged value aside copies it as it is: kind and every byte, or nothing.
TEST_P(PlayerPrefsTest, CopyValueKeepsKindAndBytes) {
    // The explicit length keeps all three bytes; built from the literal alone, the string would
    // end at the zero byte after "a".
    const std::string bytes("a\0\xff", 3);
    PlayerPrefs::SetInt("n", -7);
    PlayerPrefs::SetFloat("f", 0.1f);
    PlayerPrefs::SetString("t", bytes);
    // The source key "gone" is not set, so copying it must also remove this older value from the
    // target.
    PlayerPrefs::SetString("gone.unreadable", "old");
    for (const char* key : {"n", "f", "t", "gone"}) {
        PlayerPrefs::CopyValue(key, std::string(key) + ".unreadable");
    }
    Reopen();
    EXPECT_EQ(PlayerPrefs::Get("n.unreadable"), PlayerPrefs::Get("n"));
    EXPECT_EQ(PlayerPrefs::Get("f.unreadable"), PlayerPrefs::Get("f"));
    EXPECT_EQ(PlayerPrefs::GetString("t.unreadable"), bytes);
    EXPECT_FALSE(PlayerPrefs::HasKey("gone.unreadable"));
    EXPECT_EQ(PlayerPrefs::DescribeOther("n"), "") << "a value Get gives is not other";
}

TEST_P(PlayerPrefsTest, DeleteKeyAndDeleteAll) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetString("c", "3");
    PlayerPrefs::DeleteKey("a");
    // Deleting a key that does not exist must pass quietly, as an exception here would fail the
    // test.
    PlayerPrefs::DeleteKey("never-set");
    PlayerPrefs::Save();
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
    PlayerPrefs::DeleteAll();
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    PlayerPrefs::SetInt("b", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 5);
}

// What the transaction tests look at: an int, a text, and a key that is deleted.
struct Snapshot {
    int a;
    std::string b;
    bool hasC;
    bool operator==(const Snapshot&) const = default;
};

// The defaults -1 and "-" differ from the values the cases store, so a lost key cannot pass for a
// kept one.
Snapshot Take() {
    return {PlayerPrefs::GetInt("a", -1), PlayerPrefs::GetString("b", "-"),
            PlayerPrefs::HasKey("c")};
}

void ChangeAll() {
    PlayerPrefs::SetInt("a", 2);
    PlayerPrefs::SetString("b", "after");
    PlayerPrefs::DeleteKey("c");
}

// Each case starts from the state `before`, runs its scopes and must end in exactly `before` or
// `after`, with no mix of the two.
TEST_P(PlayerPrefsTest, TransactionsStoreAllTheirSetsOrNone) {
    const Snapshot before{1, "before", true};
    const Snapshot after{2, "after", false};
    struct Case {
        const char* name;
        std::function<void()> run;
        Snapshot expected;
    };
    const Case cases[] = {
        {"committed",
         [] {
             PrefsTransaction transaction;
             ChangeAll();
             EXPECT_EQ(Take(), (Snapshot{2, "after", false})) << "reads see the open sets";
             transaction.Commit();
         },
         after},
        {"left by an exception",
         [] {
             try {
                 PrefsTransaction transaction;
                 ChangeAll();
                 // Unwinding destroys the transaction before the handler runs, so its scope ends
                 // without a Commit and the changes are dropped.
                 throw std::runtime_error("fault halfway");
             } catch (const std::runtime_error&) {
             }
         },
         before},
        {"inner scope committed, outer left by an exception",
         [] {
             try {
                 PrefsTransaction outer;
                 PlayerPrefs::SetInt("a", 2);
                 {
                     PrefsTransaction inner;
                     PlayerPrefs::SetString("b", "after");
                     // An inner Commit settles nothing for good: the outer scope still decides, so
                     // "after" is undone together with a = 2.
                     inner.Commit();
                 }
                 throw std::runtime_error("fault after the inner commit");
             } catch (const std::runtime_error&) {
             }
         },
         before},
        {"inner scope failed, outer commits",
         [] {
             PrefsTransaction outer;
             PlayerPrefs::SetInt("a", 2);
             try {
                 // Leaving this scope without a Commit spoils the outer one too: its Commit
                 // throws, and a = 2 is dropped although that set itself went well.
                 PrefsTransaction inner;
                 PlayerPrefs::SetString("b", "after");
                 throw std::runtime_error("inner fault, caught outside");
             } catch (const std::runtime_error&) {
             }
             EXPECT_THROW(outer.Commit(), PrefsError) << "half a transaction must not commit";
         },
         before},
        {"nested scopes all committed",
         [] {
             PrefsTransaction outer;
             {
                 PrefsTransaction inner;
                 ChangeAll();
                 inner.Commit();
             }
             EXPECT_TRUE(PlayerPrefs::InTransaction());
             outer.Commit();
         },
         after},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Seeded again for every case, because the one before leaves a = 9 and may have deleted c.
        PlayerPrefs::SetInt("a", 1);
        PlayerPrefs::SetString("b", "before");
        PlayerPrefs::SetInt("c", 3);
        c.run();
        EXPECT_FALSE(PlayerPrefs::InTransaction());
        Reopen();
        EXPECT_EQ(Take(), c.expected);
        // Outside a scope a set commits at once again.
        PlayerPrefs::SetInt("a", 9);
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("a"), 9);
    }
}

// GoogleTest allows just letters, digits and underscores here; the result is a name such as
// Stores/PlayerPrefsTest.DeleteKeyAndDeleteAll/Sqlite.
std::string StoreName(const ::testing::TestParamInfo<StoreKind>& store) {
    return store.param == StoreKind::Memory ? "Memory" : "Sqlite";
}

INSTANTIATE_TEST_SUITE_P(Stores, PlayerPrefsTest,
                         ::testing::Values(StoreKind::Memory, StoreKind::Sqlite), StoreName);

TEST(PlayerPrefsNoStoreTest, CallsWithoutAStoreSaySo) {
    // Makes the test independent of whatever ran earlier in this process.
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_THROW(PlayerPrefs::GetInt("IsShowCG"), std::logic_error);
    EXPECT_THROW(PlayerPrefs::SetInt("IsShowCG", 1), std::logic_error);
}

TEST(PlayerPrefsFileTest, CreatesTheDataFolderAndOneStoreFile) {
    TempDir dir;
    // Neither "a" nor "b" exists yet, so Open has to create both levels.
    const auto dataDir = dir.Path() / "a" / "b";
    PlayerPrefs::Open(dataDir);
    PlayerPrefs::SetInt("x", 1);
    PlayerPrefs::Close();
    EXPECT_TRUE(std::filesystem::is_regular_file(dataDir / "prefs.sqlite3"));
    // Closing checkpoints the journal; only the store itself is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dataDir),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
}  // namespace engine
