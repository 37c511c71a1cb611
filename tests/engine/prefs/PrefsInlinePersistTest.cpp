#include <gtest/gtest.h>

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
