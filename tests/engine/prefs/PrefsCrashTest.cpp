#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "TempDir.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsTransaction.h"

namespace engine {
namespace {

constexpr int kRounds = 30;
constexpr int kKeys = 7;

// What the writer sets at step i of a round: keys 0 and 1 hold ints, key 2 a float, the rest
// texts of changing length (up to a few pages, so values move between pages and overflow).
struct Write {
    std::string key;
    std::string value;  // as read back, in text
};

Write WriteAt(int round, int64_t i) {
    const int k = static_cast<int>(i % kKeys);
    const std::string key = "key" + std::to_string(k);
    const int serial = round * 1000000 + static_cast<int>(i);
    if (k < 2) {
        return {key, "i" + std::to_string(serial)};
    }
    if (k == 2) {
        return {key, "f" + std::to_string(static_cast<float>(serial % 4000000) + 0.5f)};
    }
    const size_t length = static_cast<size_t>((i * 977) % 9000);
    return {key, "s" + std::to_string(serial) + ":" + std::string(length, char('a' + i % 26))};
}

void Apply(const Write& w) {
    const std::string payload = w.value.substr(1);
    switch (w.value[0]) {
        case 'i':
            PlayerPrefs::SetInt(w.key, std::stoi(payload));
            break;
        case 'f':
            PlayerPrefs::SetFloat(w.key, std::stof(payload));
            break;
        default:
            PlayerPrefs::SetString(w.key, payload);
            break;
    }
}

std::optional<std::string> ReadBack(const std::string& key, char kind) {
    if (!PlayerPrefs::HasKey(key)) {
        return std::nullopt;
    }
    switch (kind) {
        case 'i':
            return "i" + std::to_string(PlayerPrefs::GetInt(key, -1));
        case 'f':
            return "f" + std::to_string(PlayerPrefs::GetFloat(key, -1.0f));
        default:
            return "s" + PlayerPrefs::GetString(key, "<not a text>");
    }
}

// The writer: opens the store and sets values forever, reporting each step after its set has
// returned. Saves now and then so kills also land in the flusher's checkpoints.
[[noreturn]] void RunWriter(const std::filesystem::path& dir, int round, int reportFd) {
    // Never outlive a parent that failed to kill us.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    try {
        PlayerPrefs::Open(dir);
        for (int64_t i = 0;; ++i) {
            if (i % 256 == 0 && std::chrono::steady_clock::now() > giveUp) {
                _exit(4);
            }
            Apply(WriteAt(round, i));
            if (i % 97 == 96) {
                PlayerPrefs::Save();
            }
            if (write(reportFd, &i, sizeof i) != sizeof i) {
                _exit(3);
            }
        }
    } catch (const std::exception& e) {
        // Out at once: unwinding would run the parent's test (and its folder's removal) here.
        std::fprintf(stderr, "writer: %s\n", e.what());
        _exit(5);
    }
}

std::string IntegrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE;", nullptr, nullptr, nullptr);
        verdict = "no answer";
        sqlite3_exec(
            db, "PRAGMA integrity_check;",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] != nullptr ? values[0] : "null";
                return 0;
            },
            &verdict, nullptr);
    }
    sqlite3_close(db);
    return verdict;
}

// Reads the child's reports until the deadline, returns the last step reported.
int64_t CollectReports(int fd, std::chrono::steady_clock::time_point until, int64_t last) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
        if (ready <= 0) {
            return last;
        }
        int64_t step = 0;
        const ssize_t n = read(fd, &step, sizeof step);
        if (n != sizeof step) {
            return last;  // end of pipe (the writer is gone)
        }
        last = step;
    }
}

// Waits up to `limit` for the child's first report; -1 when none came.
int64_t CollectFirstReport(int fd, std::chrono::milliseconds limit) {
    pollfd p{fd, POLLIN, 0};
    int64_t step = -1;
    if (poll(&p, 1, static_cast<int>(limit.count())) > 0 &&
        read(fd, &step, sizeof step) != sizeof step) {
        step = -1;
    }
    return step;
}

TEST(PrefsCrashTest, KilledWriterLeavesTheLastReturnedValueOfEveryKey) {
    TempDir dir;
    const auto file = dir.Path() / PlayerPrefs::kFileName;
    std::mt19937 random(20240307);
    std::uniform_int_distribution<int> delayMs(1, 60);
    // Per key: the value of its last returned set, and a later attempted one (the set that was
    // running when the kill came), either of which may be stored.
    std::map<std::string, std::string> committed;
    int roundsWithWrites = 0;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(reports[0]);
            RunWriter(dir.Path(), round, reports[1]);
        }
        close(reports[1]);
        // Even rounds count the delay from the start, so some kills land while the store is
        // being made; odd ones from the first returned set, so a loaded machine still kills
        // mid-write in at least half of the rounds.
        int64_t last = -1;
        if (round % 2 == 1) {
            last = CollectFirstReport(reports[0], std::chrono::seconds(10));
        }
        const auto killAt =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs(random));
        last = CollectReports(reports[0], killAt, last);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;
        last = CollectReports(reports[0], std::chrono::steady_clock::now(), last);
        close(reports[0]);

        for (int64_t i = 0; i <= last; ++i) {
            const Write w = WriteAt(round, i);
            committed[w.key] = w.value;
        }
        const Write inFlight = WriteAt(round, last + 1);
        roundsWithWrites += last >= 0 ? 1 : 0;

        if (!std::filesystem::exists(file)) {
            ASSERT_TRUE(committed.empty()) << "store vanished";
            continue;  // killed while the very first store was being made
        }
        ASSERT_EQ(IntegrityCheck(file), "ok");
        PlayerPrefs::Open(dir.Path());
        for (int k = 0; k < kKeys; ++k) {
            const std::string key = "key" + std::to_string(k);
            const char kind = WriteAt(round, k).value[0];
            const auto stored = ReadBack(key, kind);
            const auto it = committed.find(key);
            if (key == inFlight.key && stored == inFlight.value) {
                committed[key] = inFlight.value;
                continue;
            }
            if (it == committed.end()) {
                EXPECT_FALSE(stored.has_value()) << key << " holds a value never written";
            } else {
                ASSERT_TRUE(stored.has_value()) << key << " lost";
                EXPECT_EQ(stored->substr(0, 40), it->second.substr(0, 40)) << key;
                EXPECT_EQ(*stored, it->second) << key;
            }
        }
        PlayerPrefs::Close();
    }
    // Most rounds must have got past opening the store, or the test tests nothing.
    EXPECT_GE(roundsWithWrites, kRounds / 2);
}

// A transaction of three sets, the writer killed after each of its steps: before the commit
// returned nothing of it is there, after it everything. A large text makes the journal hold the
// open transaction's pages when the kill comes.
TEST(PrefsCrashTest, KilledTransactionLeavesAllOrNothing) {
    const std::string big(20000, 'z');
    constexpr int kSteps = 5;  // begun, three sets, committed
    for (int killAfter = 0; killAfter < kSteps; ++killAfter) {
        SCOPED_TRACE("killed after step " + std::to_string(killAfter));
        TempDir dir;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                PlayerPrefs::Open(dir.Path());
                PlayerPrefs::SetInt("wallet", 100);
                PlayerPrefs::SetString("owned", "none");
                int step = 0;
                auto stepDone = [&] {
                    if (step++ == killAfter) {
                        raise(SIGKILL);
                    }
                };
                PrefsTransaction transaction;
                stepDone();
                PlayerPrefs::SetInt("wallet", 40);
                stepDone();
                PlayerPrefs::SetString("owned", big);
                stepDone();
                PlayerPrefs::SetInt("claimed", 1);
                stepDone();
                transaction.Commit();
                stepDone();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "writer: %s\n", e.what());
            }
            _exit(5);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;
        ASSERT_EQ(IntegrityCheck(dir.Path() / PlayerPrefs::kFileName), "ok");
        PlayerPrefs::Open(dir.Path());
        const bool committed = killAfter == kSteps - 1;
        EXPECT_EQ(PlayerPrefs::GetInt("wallet"), committed ? 40 : 100);
        EXPECT_EQ(PlayerPrefs::GetString("owned"), committed ? big : "none");
        EXPECT_EQ(PlayerPrefs::HasKey("claimed"), committed);
        PlayerPrefs::Close();
    }
}

}  // namespace
}  // namespace engine
