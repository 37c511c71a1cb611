/*
 * Checks what opening the SQLite preference file does when the file is unusable, held by another
 * copy, created by two processes at once, or damaged in its index. Helpers read and write whole
 * files and list folders, so a test can show that a refused opening changed nothing. The bytes of
 * sound files come from real databases that are built in a temporary folder and closed before they
 * are read. Tests that need a second process fork and use pipes to fix the order of steps.
 * PlayerPrefs holds one store per process, so a test that opens it closes it again before it ends.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsError.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Gives an empty string when the file cannot be opened. Do not call it on a store this process has
// open: closing the stream would drop the process's POSIX locks on that file.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before the caller goes on.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Folder iteration has no fixed order; a sorted set lets callers compare whole listings and pick
// names by position.
std::set<std::string> Listing(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// A real store of about 40 pages, closed, as bytes.
std::string GoodStoreBytes() {
    TempDir dir;
    PlayerPrefs::Open(dir.Path());
    // 60 values of 2000 bytes are 120000 bytes, well above the 40 * 1024 = 40960 that the caller
    // asks for.
    for (int i = 0; i < 60; ++i) {
        PlayerPrefs::SetString("key" + std::to_string(i), std::string(2000, 'a' + i % 26));
    }
    // Closing moves what is still in the journal into the store file; read earlier, the bytes
    // could lack recent sets.
    PlayerPrefs::Close();
    return ReadBytes(dir.Path() / PlayerPrefs::kFileName);
}

// A sound SQLite database with a different table, so checking the file header is not enough to
// turn it down.
std::string ForeignDatabaseBytes() {
    TempDir dir;
    const fs::path file = dir.Path() / "other.db";
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER);", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return ReadBytes(file);
}

struct BadFileCase {
    const char* name;
    // A function, not a string, so the content is made when its case runs; `reason` is a part of
    // the message the error must contain.
    std::function<std::string()> bytes;
    const char* reason;
};

TEST(PrefsFileErrorTest, UnreadableFilesAreReportedByNameAndLeftAsTheyAre) {
    const std::string good = GoodStoreBytes();
    // Makes sure that the cuts below, at 50 bytes, at 4096 and at half, really take something
    // away.
    ASSERT_GT(good.size(), 40u * 1024u);
    // The fixed seed gives the same 6000 bytes in every run.
    std::mt19937 random(7);
    std::string garbage(6000, '\0');
    for (char& c : garbage) {
        c = static_cast<char>(random());
    }
    // An SQLite header is 100 bytes long and starts with a 16-byte signature. A cut at 50 keeps
    // the signature, so the file still counts as a database and is reported as damaged, while
    // garbage and text are not stores at all.
    const BadFileCase cases[] = {
        {"empty", [] { return std::string(); }, "empty"},
        {"garbage", [&] { return garbage; }, "not a preference store"},
        {"text", [] { return std::string("{\"IsShowCG\": 1}\n"); }, "not a preference store"},
        {"header only", [&] { return good.substr(0, 50); }, "damaged"},
        {"first page", [&] { return good.substr(0, 4096); }, "damaged"},
        {"half", [&] { return good.substr(0, good.size() / 2); }, "damaged"},
        {"foreign database", ForeignDatabaseBytes, "not a preference store"},
    };
    for (const BadFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.Path() / PlayerPrefs::kFileName;
        const std::string bytes = c.bytes();
        WriteBytes(file, bytes);
        try {
            PlayerPrefs::Open(dir.Path());
            ADD_FAILURE() << "opened";
        } catch (const PrefsError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("\"" + file.string() + "\""), std::string::npos) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
        EXPECT_FALSE(PlayerPrefs::IsOpen());
        // The refused file must be unchanged, and the listing below shows that no journal or copy
        // was left beside it.
        EXPECT_EQ(ReadBytes(file), bytes);
        EXPECT_EQ(Listing(dir.Path()), std::set<std::string>{PlayerPrefs::kFileName});
    }
}

// This process's POSIX locks on `file`, as the kernel lists them (SQLite's locks are of this
// kind; a stray close of the file would drop them all).
int PosixLocksOf(const fs::path& file) {
    // Returns -1 when the file cannot be examined, which keeps that apart from a count of zero
    // locks.
    struct stat st {};
    if (stat(file.c_str(), &st) != 0) {
        return -1;
    }
    std::ifstream locks("/proc/locks");
    // The colon and the space mark off the whole number: ":12 " matches neither ":112 " nor ":123
    // ".
    const std::string inode = ":" + std::to_string(st.st_ino) + " ";
    const std::string pid = " " + std::to_string(getpid()) + " ";
    int count = 0;
    for (std::string line; std::getline(locks, line);) {
        const bool posix = line.find(" POSIX ") != std::string::npos;
        count +=
            posix && line.find(inode) != std::string::npos && line.find(pid) != std::string::npos
                ? 1
                : 0;
    }
    return count;
}

TEST(PrefsFileErrorTest, SecondCopyInTheSameProcessIsRefused) {
    TempDir dir;
    const fs::path file = dir.Path() / PlayerPrefs::kFileName;
    PlayerPrefs::Open(dir.Path());
    PlayerPrefs::SetInt("IsShowCG", 1);
    // The flusher's connection locks the file while it works: count once it is idle.
    PlayerPrefs::WaitForFlush();
    const int locksBefore = PosixLocksOf(file);
    try {
        // Built directly, because PlayerPrefs has room for one store. The kernel does not set
        // POSIX locks of the same process against each other, so the refusal has to come from
        // bookkeeping inside the process.
        SqlitePrefsStore second(file);
        ADD_FAILURE() << "opened twice";
    } catch (const PrefsError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("\"" + file.string() + "\""), std::string::npos) << message;
        EXPECT_NE(message.find("locked by another running copy"), std::string::npos) << message;
    }
    // The first copy is unharmed, down to the locks SQLite holds on the file.
    EXPECT_GT(locksBefore, 0);
    PlayerPrefs::WaitForFlush();
    EXPECT_EQ(PosixLocksOf(file), locksBefore);
    PlayerPrefs::SetInt("IsShowCG", 2);
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::GetInt("IsShowCG"), 2);
    PlayerPrefs::Close();
}

TEST(PrefsFileErrorTest, StoreHeldByAnotherProcessIsRefusedUntilReleased) {
    TempDir dir;
    const fs::path file = dir.Path() / PlayerPrefs::kFileName;
    PlayerPrefs::Open(dir.Path());
    PlayerPrefs::SetString("PlayerSilver", "200");
    // Closed before the fork, as an SQLite connection must not be carried into a child process.
    PlayerPrefs::Close();

    // `ready` tells the parent that the child holds the store; `release` tells the child to let go
    // of it.
    int ready[2];
    int release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PlayerPrefs::Open(dir.Path());
        char c = 'r';
        (void)!write(ready[1], &c, 1);
        (void)!read(release[0], &c, 1);
        PlayerPrefs::Close();
        _exit(0);
    }
    // With its own write end closed, the parent's read returns 0 if the child dies early, instead
    // of waiting forever.
    close(ready[1]);
    close(release[0]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);

    const std::string before = ReadBytes(file);
    try {
        PlayerPrefs::Open(dir.Path());
        ADD_FAILURE() << "opened a held store";
    } catch (const PrefsError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find("locked by another running copy"), std::string::npos) << message;
    }
    EXPECT_EQ(ReadBytes(file), before);

    (void)!write(release[1], &c, 1);
    int status = 0;
    // The store is opened again only after the child has ended, so the result does not depend on
    // how fast it closes.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    close(ready[0]);
    close(release[1]);

    PlayerPrefs::Open(dir.Path());
    EXPECT_EQ(PlayerPrefs::GetString("PlayerSilver"), "200");
    PlayerPrefs::Close();
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Two copies started at the same moment on an empty folder: either may be refused (the other
// one holds the store), but the store they leave opens for every later start.
TEST(PrefsFileErrorTest, TwoCopiesCreatingTheStoreAtOnceLeaveAGoodOne) {
    // Which copy wins, and at which point they meet, differs from run to run, so the race is
    // repeated.
    constexpr int kRounds = 20;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempDir dir;
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        pid_t children[2];
        for (pid_t& child : children) {
            child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                close(go[1]);
                char start = 0;
                // Both wait for the same moment.
                if (read(go[0], &start, 1) != 1) {
                    _exit(4);
                }
                try {
                    PlayerPrefs::Open(dir.Path());
                    PlayerPrefs::SetInt("started", 1);
                    PlayerPrefs::Close();
                    _exit(0);
                } catch (const PrefsError&) {
                    _exit(1);  // refused: the other copy has the store
                }
            }
        }
        close(go[0]);
        // One byte for each child; both are already forked and read from the same pipe.
        ASSERT_EQ(write(go[1], "gg", 2), 2);
        close(go[1]);
        int finished = 0;
        for (const pid_t child : children) {
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
            // Both children may succeed, when one has closed the store before the other opens it,
            // so the check below asks for at least one.
            finished += WEXITSTATUS(status) == 0 ? 1 : 0;
        }
        EXPECT_GE(finished, 1) << "neither copy got the store";
        ASSERT_NO_THROW(PlayerPrefs::Open(dir.Path()));
        EXPECT_EQ(PlayerPrefs::GetInt("started"), 1);
        PlayerPrefs::Close();
        EXPECT_EQ(Listing(dir.Path()), (std::set<std::string>{PlayerPrefs::kFileName}))
            << "no building file left behind";
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Looks up the page where the table or index of the given type starts. The callback overwrites the
// result for each row, so the last row counts; without a row it stays 0, which is no valid page
// number.
int RootPage(const fs::path& file, const char* type) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    int page = 0;
    sqlite3_exec(
        db, (std::string("SELECT rootpage FROM sqlite_schema WHERE type='") + type + "';").c_str(),
        [](void* out, int, char** values, char**) {
            *static_cast<int*>(out) = std::stoi(values[0]);
            return 0;
        },
        &page, nullptr);
    sqlite3_close(db);
    return page;
}

// A store whose key index no longer matches its rows (the index page of another store put in
// its place): a quick look passes it, and reads by key then miss values that are there.
TEST(PrefsFileErrorTest, ADamagedIndexIsFoundKeptAsideAndTheStoreRebuiltFromItsRows) {
    TempDir dir;
    TempDir other;
    const auto file = dir.Path() / PlayerPrefs::kFileName;
    PlayerPrefs::Open(dir.Path());
    PlayerPrefs::SetString("PlayerLoginTime", "03/07/2024 10:00:00");
    PlayerPrefs::SetInt("PlayerLoginDay", 4);
    PlayerPrefs::SetString("PlayerSilver", "1234");
    PlayerPrefs::Close();
    // The donor store also gets three values but under other keys, so its index page is well
    // formed and has as many entries, yet does not fit the first store's rows.
    PlayerPrefs::Open(other.Path());
    PlayerPrefs::SetString("zzzzzzzzzzzzzzz", "x");
    PlayerPrefs::SetInt("yyyyyyyyyyyyyyy", 4);
    PlayerPrefs::SetString("xxxxxxxxxxxxxxx", "y");
    PlayerPrefs::Close();
    const int index = RootPage(file, "index");
    // The page can be swapped in place only if both files keep their index at the same page
    // number.
    ASSERT_EQ(index, RootPage(other.Path() / PlayerPrefs::kFileName, "index"));
    constexpr size_t kPage = SqlitePrefsStore::kPageSize;
    std::string bytes = ReadBytes(file);
    const std::string foreign = ReadBytes(other.Path() / PlayerPrefs::kFileName);
    // SQLite counts pages from 1, so page 3 starts at 2 * kPage. The length of the file does not
    // change.
    bytes.replace((index - 1) * kPage, kPage, foreign.substr((index - 1) * kPage, kPage));
    WriteBytes(file, bytes);

    std::vector<std::string> errors;
    // The line is a view, so emplace_back copies it into a string that outlasts the call.
    Log::SetSink([&errors](Log::Level level, std::string_view line) {
        if (level == Log::Level::Error) {
            errors.emplace_back(line);
        }
    });
    ASSERT_NO_THROW(PlayerPrefs::Open(dir.Path()));
    // The sink refers to the local `errors`, so it is removed before that goes out of scope. The
    // count checked below therefore covers the opening alone.
    Log::SetSink({});
    EXPECT_EQ(PlayerPrefs::GetString("PlayerLoginTime"), "03/07/2024 10:00:00");
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerLoginDay"), 4);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerSilver"), "1234");
    PlayerPrefs::SetInt("PlayerLoginDay", 5);  // and the rebuilt store takes writes
    PlayerPrefs::Close();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("was damaged"), std::string::npos) << errors[0];
    // The three values set in the first store must all be recovered from its rows.
    EXPECT_NE(errors[0].find("3 readable values"), std::string::npos) << errors[0];
    const auto names = Listing(dir.Path());
    ASSERT_EQ(names.size(), 2u);
    // The store's own name is the beginning of the other one and so sorts first, which leaves the
    // damaged copy as the last entry.
    const std::string aside = *names.rbegin();
    EXPECT_EQ(aside.rfind("prefs.sqlite3.damaged-", 0), 0u) << aside;
    EXPECT_TRUE(ReadBytes(dir.Path() / aside) == bytes) << "kept byte for byte";
}

}  // namespace
}  // namespace engine
