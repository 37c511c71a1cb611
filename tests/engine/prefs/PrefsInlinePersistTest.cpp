#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>

#include "TempDir.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsError.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A store that persists inline, as in a browser: the hook copies the folder where the store's
// files are, as the browser copies them to its own storage.
class InlinePersist : public ::testing::Test {
  protected:
    std::unique_ptr<SqlitePrefsStore> Open() {
        SqlitePrefsStore::Options options;
        options.persist = [this] {
            ++persisted;
            fs::remove_all(snapshot.Path() / "copy");
            fs::copy(dir.Path(), snapshot.Path() / "copy", fs::copy_options::recursive);
        };
        return std::make_unique<SqlitePrefsStore>(File(), options);
    }
    fs::path File() const { return dir.Path() / PlayerPrefs::kFileName; }
    // The values the last copy holds, opened as a store of its own.
    std::unique_ptr<SqlitePrefsStore> LastCopy() const {
        return std::make_unique<SqlitePrefsStore>(snapshot.Path() / "copy" /
                                                  PlayerPrefs::kFileName);
    }

    TempDir dir;
    TempDir snapshot;
    int persisted = 0;
};

TEST_F(InlinePersist, EveryCommitIsInTheFilesWhenTheHookRuns) {
    auto store = Open();
    store->SetInt("silver", 120);
    EXPECT_EQ(persisted, 1);
    EXPECT_EQ(LastCopy()->Get("silver"), std::optional<PrefValue>(120));

    store->SetString("AdornBean", "{\"100\":1}");
    store->DeleteKey("silver");
    EXPECT_EQ(persisted, 3);
    {
        auto copy = LastCopy();
        EXPECT_FALSE(copy->HasKey("silver"));
        EXPECT_EQ(copy->Get("AdornBean"), std::optional<PrefValue>("{\"100\":1}"));
    }

    store->Save();
    EXPECT_EQ(persisted, 4);
    // One exclusive connection and no thread: no shared-memory file, no flushes.
    EXPECT_FALSE(fs::exists(File().string() + "-shm"));
    EXPECT_EQ(store->FlushCount(), 0u);

    store->SetFloat("volume", 0.5f);
    store->Close();
    EXPECT_EQ(persisted, 6);  // the set, then the close after its checkpoint
    EXPECT_EQ(LastCopy()->Get("volume"), std::optional<PrefValue>(0.5f));
}

// A set of exactly what the key holds writes nothing; one of another kind, another value or
// other bytes is a change and is stored as set.
TEST_F(InlinePersist, ASetOfTheHeldValueWritesNothing) {
    struct Case {
        const char* name;
        PrefValue held;
        PrefValue set;
        bool written;
    };
    const Case cases[] = {
        {"same int", 7, 7, false},
        {"other int", 7, 8, true},
        {"int over a float of the same number", 5.0f, 5, true},
        {"float over an int of the same number", 5, 5.0f, true},
        {"same float", 0.25f, 0.25f, false},
        {"negative zero over zero", 0.0f, -0.0f, true},
        {"same text", std::string("{\"1\":2}"), std::string("{\"1\":2}"), false},
        {"text of another length", std::string("ab"), std::string("abc"), true},
        {"text of other bytes", std::string("ab"), std::string("ac"), true},
        {"empty text over empty text", std::string(), std::string(), false},
        {"text of the int's digits", 12, std::string("12"), true},
    };
    auto store = Open();
    auto set = [&store](const PrefValue& value) {
        if (const int* i = std::get_if<int>(&value))
            store->SetInt("key", *i);
        else if (const float* f = std::get_if<float>(&value))
            store->SetFloat("key", *f);
        else
            store->SetString("key", std::get<std::string>(value));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store->DeleteKey("key");
        set(c.held);
        const int before = persisted;
        set(c.set);
        EXPECT_EQ(persisted - before, c.written ? 1 : 0);
        const auto read = store->Get("key");
        ASSERT_TRUE(read.has_value());
        ASSERT_EQ(read->index(), c.set.index());
        if (const float* f = std::get_if<float>(&*read)) {
            const float wanted = std::get<float>(c.set);
            EXPECT_TRUE(std::isnan(wanted)
                            ? std::isnan(*f)
                            : std::signbit(*f) == std::signbit(wanted) && *f == wanted);
        } else {
            EXPECT_EQ(*read, c.set);
        }
    }
    // Inside a transaction a skipped set still reads back, and a rollback keeps it.
    store->SetInt("silver", 100);
    store->BeginTransaction();
    store->SetInt("silver", 100);
    store->SetInt("acorns", 3);
    store->RollbackTransaction();
    EXPECT_EQ(store->Get("silver"), std::optional<PrefValue>(100));
    EXPECT_FALSE(store->HasKey("acorns"));
}

TEST_F(InlinePersist, ATransactionIsCopiedOnceItCommitsAndNotBefore) {
    auto store = Open();
    store->SetInt("silver", 500);
    store->BeginTransaction();
    store->SetInt("silver", 100);
    store->SetString("AdornBean", "{\"100\":2}");
    store->Save();
    EXPECT_EQ(persisted, 1);
    store->CommitTransaction();
    EXPECT_EQ(persisted, 2);
    auto copy = LastCopy();
    EXPECT_EQ(copy->Get("silver"), std::optional<PrefValue>(100));
    EXPECT_EQ(copy->Get("AdornBean"), std::optional<PrefValue>("{\"100\":2}"));
}

TEST_F(InlinePersist, TheFileStaysLockedWhileOpenAndReopensWithItsValues) {
    {
        auto store = Open();
        store->SetInt("login_day", 3);
        EXPECT_THROW(Open(), PrefsError);
    }
    auto again = Open();
    EXPECT_EQ(again->Get("login_day"), std::optional<PrefValue>(3));
}

}  // namespace
}  // namespace engine
