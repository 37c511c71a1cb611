#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include <sqlite3.h>

#include <utility>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsError.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path WithSuffix(const fs::path& file, const char* suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// A copy of the database file, with or without its journal, opened as a fresh store. Alone it
// holds what the flusher has checkpointed, and nothing that only sits in the journal.
class FileCopy {
  public:
    explicit FileCopy(const fs::path& file, bool withJournal = false) {
        fs::copy_file(file, dir_.Path() / PlayerPrefs::kFileName);
        if (withJournal) {
            fs::copy_file(WithSuffix(file, "-wal"),
                          WithSuffix(dir_.Path() / PlayerPrefs::kFileName, "-wal"));
        }
        store_ = std::make_unique<SqlitePrefsStore>(dir_.Path() / PlayerPrefs::kFileName);
    }
    SqlitePrefsStore& operator*() const { return *store_; }
    SqlitePrefsStore* operator->() const { return store_.get(); }

  private:
    TempDir dir_;
    std::unique_ptr<SqlitePrefsStore> store_;
};

// Holds the first flush that reaches it until opened; later flushes pass.
class Gate {
  public:
    void Pass() {
        std::unique_lock<std::mutex> lock(mutex_);
        if (reached_) {
            return;
        }
        reached_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
    }
    // A guard against a flusher that never comes, not a timing.
    bool WaitUntilReached() {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(30), [this] { return reached_; });
    }
    void Open() {
        const std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool reached_ = false;
    bool open_ = false;
};

std::string Text(int i) {
    return "v" + std::to_string(i) + ":" + std::string(static_cast<size_t>(i * 37 % 3000), 'q');
}

// A Save syncs the journal, where the commits are, and leaves copying it into the file to the
// rare checkpoint: a checkpoint holds locks the game's next set would wait for.
TEST(PrefsFlushTest, ASaveSyncsTheJournalWithoutCopyingItIntoTheFile) {
    TempDir dir;
    const fs::path file = dir.Path() / PlayerPrefs::kFileName;
    const std::string longText(20000, 'x');
    PlayerPrefs::Open(dir.Path());
    PlayerPrefs::SetInt("guideIndex", 12);
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::SetString("tip", "橡子不足，还差");
    PlayerPrefs::SetString("AdornBeanList", longText);
    PlayerPrefs::SetInt("gone", 1);
    PlayerPrefs::DeleteKey("gone");
    PlayerPrefs::Save();
    PlayerPrefs::WaitForFlush();

    const FileCopy alone(file);
    EXPECT_FALSE(alone->HasKey("guideIndex")) << "the Save checkpointed";
    const FileCopy withJournal(file, true);
    EXPECT_EQ(withJournal->Get("guideIndex"), PrefValue(12));
    EXPECT_EQ(withJournal->Get("volume"), PrefValue(0.25f));
    EXPECT_EQ(withJournal->Get("tip"), PrefValue(std::string("橡子不足，还差")));
    EXPECT_EQ(withJournal->Get("AdornBeanList"), PrefValue(longText));
    EXPECT_FALSE(withJournal->HasKey("gone"));
    PlayerPrefs::Close();

    const FileCopy closed(file);
    EXPECT_EQ(closed->Get("AdornBeanList"), PrefValue(longText)) << "closing checkpoints all";
}

TEST(PrefsFlushTest, SavesDuringAFlushAreMergedIntoOneMoreAndAllValuesSurvive) {
    TempDir dir;
    const fs::path file = dir.Path() / PlayerPrefs::kFileName;
    Gate gate;
    SqlitePrefsStore::Options options;
    options.beforeFlush = [&gate] { gate.Pass(); };
    constexpr int kSaves = 50;
    {
        SqlitePrefsStore store(file, options);
        store.SetString("k0", Text(0));
        store.Save();
        const bool held = gate.WaitUntilReached();
        EXPECT_TRUE(held) << "the flusher never started";
        // Sets and saves go on while the disk is busy.
        for (int i = 1; i < kSaves; ++i) {
            store.SetString("k" + std::to_string(i), Text(i));
            store.Save();
        }
        gate.Open();
        store.WaitForFlush();
        EXPECT_EQ(store.FlushCount(), 2u) << "one held flush and one for the saves behind it";

        const FileCopy copy(file, true);
        for (int i = 0; i < kSaves; ++i) {
            EXPECT_EQ(copy->Get("k" + std::to_string(i)), PrefValue(Text(i))) << i;
        }
    }
    // And a plain reopen, after closing, reads them too.
    SqlitePrefsStore reopened(file);
    EXPECT_EQ(reopened.Get("k" + std::to_string(kSaves - 1)), PrefValue(Text(kSaves - 1)));
}

// Writes `pages` sets of 3 KB texts (at least a 4 KB page each, whatever the page size), with
// no Save.
void WritePages(SqlitePrefsStore& store, int pages) {
    const std::string value(3000, 'p');
    for (int i = 0; i < pages; ++i) {
        store.SetString("key" + std::to_string(i % 50), value + std::to_string(i));
    }
}

TEST(PrefsFlushTest, AJournalPastTheThresholdIsCheckpointedWithoutASave) {
    TempDir dir;
    const fs::path file = dir.Path() / PlayerPrefs::kFileName;
    SqlitePrefsStore::Options options;
    options.checkpointPages = 16;
    SqlitePrefsStore store(file, options);
    WritePages(store, 40);
    store.WaitForFlush();
    EXPECT_GE(store.FlushCount(), 1u);
    const FileCopy copy(file);
    EXPECT_TRUE(copy->HasKey("key0"));
}

// A long session writes many times the store's size: the journal is checkpointed and cut back
// as it goes, so it stays near its limit instead of keeping its largest size.
TEST(PrefsFlushTest, TheJournalStaysBoundedInALongSession) {
    TempDir dir;
    const fs::path file = dir.Path() / PlayerPrefs::kFileName;
    SqlitePrefsStore store(file);
    uintmax_t largest = 0;
    for (int round = 0; round < 20; ++round) {
        WritePages(store, 300);
        store.Save();
        store.WaitForFlush();
        largest = std::max(largest, fs::file_size(WithSuffix(file, "-wal")));
    }
    const uintmax_t bound =
        SqlitePrefsStore::kJournalLimitBytes +
        2u * SqlitePrefsStore::kCheckpointPages * (SqlitePrefsStore::kPageSize + 24u);
    EXPECT_LE(largest, bound) << "about 24 MB were written";
    EXPECT_LE(fs::file_size(WithSuffix(file, "-wal")), bound);
}

TEST(PrefsFlushTest, TheGamesConnectionNeverCheckpointsByItself) {
    // SQLite's automatic checkpoint would copy the journal at 1000 pages, inside a set, and
    // start it over: with the flusher's threshold higher, the journal must grow past that.
    TempDir dir;
    const fs::path file = dir.Path() / PlayerPrefs::kFileName;
    SqlitePrefsStore::Options options;
    options.checkpointPages = 100000;
    SqlitePrefsStore store(file, options);
    WritePages(store, 1500);
    store.WaitForFlush();
    EXPECT_EQ(store.FlushCount(), 0u);
    EXPECT_GT(fs::file_size(WithSuffix(file, "-wal")), 1200u * (SqlitePrefsStore::kPageSize + 24u));
    const FileCopy copy(file);
    EXPECT_FALSE(copy->HasKey("key0")) << "the journal was copied into the file";
}

// A store an older version made, with SQLite's 4 KB pages, or one whose conversion was cut off
// after it left WAL mode: opened, it keeps every value and journals small pages from then on.
TEST(PrefsFlushTest, AnOlderStoreIsRewrittenWithSmallPagesKeepingEveryValue) {
    const std::string longText(20000, 'a');
    for (const char* mode : {"WAL", "DELETE"}) {
        SCOPED_TRACE(mode);
        TempDir dir;
        const fs::path file = dir.Path() / PlayerPrefs::kFileName;
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        const std::string make =
            "PRAGMA page_size=4096; PRAGMA journal_mode=" + std::string(mode) +
            "; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
            "INSERT INTO prefs VALUES('PlayerLoginDay', 3), ('volume', 0.25), ('Adorn', '" +
            longText + "');";
        ASSERT_EQ(sqlite3_exec(db, make.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        {
            SqlitePrefsStore store(file);
            EXPECT_EQ(store.Get("PlayerLoginDay"), PrefValue(3));
            EXPECT_EQ(store.Get("volume"), PrefValue(0.25f));
            EXPECT_EQ(store.Get("Adorn"), PrefValue(longText));
            store.SetInt("PlayerLoginDay", 4);
        }
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        std::string pageSize;
        std::string journal;
        std::pair<std::string*, std::string*> answers{&pageSize, &journal};
        sqlite3_exec(
            db, "PRAGMA page_size; PRAGMA journal_mode;",
            [](void* out, int, char** values, char** names) {
                auto* both = static_cast<std::pair<std::string*, std::string*>*>(out);
                *(std::string(names[0]) == "page_size" ? both->first : both->second) = values[0];
                return 0;
            },
            &answers, nullptr);
        sqlite3_close(db);
        EXPECT_EQ(pageSize, std::to_string(SqlitePrefsStore::kPageSize));
        EXPECT_EQ(journal, "wal");
        SqlitePrefsStore reopened(file);
        EXPECT_EQ(reopened.Get("PlayerLoginDay"), PrefValue(4));
    }
}

// A flush that fails: the failure is logged naming the file and thrown once, by whichever call
// comes next on the game's thread, or by Close.
struct FailureCase {
    const char* name;
    void (*nextCall)(SqlitePrefsStore&);
};

TEST(PrefsFlushTest, AFailedFlushIsLoggedAndThrownByTheNextCall) {
    const FailureCase cases[] = {
        {"set", [](SqlitePrefsStore& s) { s.SetInt("after", 2); }},
        {"get", [](SqlitePrefsStore& s) { (void)s.Get("before"); }},
        {"save", [](SqlitePrefsStore& s) { s.Save(); }},
        {"delete", [](SqlitePrefsStore& s) { s.DeleteKey("before"); }},
        {"close", [](SqlitePrefsStore& s) { s.Close(); }},
    };
    std::vector<std::string> errors;
    Log::SetSink([&errors](Log::Level level, std::string_view line) {
        if (level == Log::Level::Error) {
            errors.emplace_back(line);
        }
    });
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        TempDir dir;
        const fs::path file = dir.Path() / PlayerPrefs::kFileName;
        std::atomic<bool> fail = true;
        SqlitePrefsStore::Options options;
        options.beforeFlush = [&fail] {
            if (fail) {
                throw std::runtime_error("disk gone");
            }
        };
        SqlitePrefsStore store(file, options);
        store.SetInt("before", 1);
        store.Save();
        store.WaitForFlush();
        fail = false;
        try {
            c.nextCall(store);
            ADD_FAILURE() << "the failure was not thrown";
        } catch (const PrefsError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("\"" + file.string() + "\""), std::string::npos) << message;
            EXPECT_NE(message.find("saving failed (disk gone)"), std::string::npos) << message;
            EXPECT_EQ(errors, std::vector<std::string>{message});
        }
        // Thrown once: the store goes on, and a good flush makes the value durable.
        if (std::string(c.name) != "close") {
            store.SetInt("later", 3);
            store.Save();
            store.WaitForFlush();
            EXPECT_EQ(store.Get("later"), PrefValue(3));
            store.Close();
        }
        EXPECT_EQ(errors.size(), 1u);
        SqlitePrefsStore reopened(file);
        EXPECT_EQ(reopened.Get("before"), PrefValue(1));
    }
    Log::SetSink(nullptr);
    Log::ResetCounts();
}

TEST(PrefsFlushTest, PlayerPrefsCloseThrowsAFailedFlushAndStillCloses) {
    TempDir dir;
    SqlitePrefsStore::Options options;
    options.beforeFlush = [] { throw std::runtime_error("disk gone"); };
    PlayerPrefs::Use(
        std::make_unique<SqlitePrefsStore>(dir.Path() / PlayerPrefs::kFileName, options));
    Log::SetSink([](Log::Level, std::string_view) {});
    PlayerPrefs::SetInt("IsShowCG", 1);
    PlayerPrefs::Save();
    PlayerPrefs::WaitForFlush();
    EXPECT_THROW(PlayerPrefs::Close(), PrefsError);
    Log::SetSink(nullptr);
    Log::ResetCounts();
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    // The file was released: it opens again, with the value.
    PlayerPrefs::Open(dir.Path());
    EXPECT_EQ(PlayerPrefs::GetInt("IsShowCG"), 1);
    PlayerPrefs::Close();
}

}  // namespace
}  // namespace engine
