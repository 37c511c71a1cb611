// One PlayerPrefs set of a 2 KB text on the SQLite store against a bare SQLite upsert of the same
// value on a file of its own, with the same journal settings, timed in turns in the same run.
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"

namespace {

constexpr int kWarmup = 200;
constexpr int kRounds = 5000;

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double MicrosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The plain way: one prepared upsert on a WAL file, nothing around it. Normal locking mode, as
// the store's connection (it shares the file with its flusher); SQLite's automatic checkpoint
// stays on here, which only touches the rare set that crosses 1000 journal pages.
class BareStore {
  public:
    explicit BareStore(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db_);
        sqlite3_exec(db_,
                     "PRAGMA page_size=512;"  // the store's page size
                     "PRAGMA journal_mode=WAL;"
                     "PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db_,
                           "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value;",
                           -1, &upsert_, nullptr);
    }
    ~BareStore() {
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);
    }
    bool Set(const std::string& key, const std::string& value) {
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert_, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        const int rc = sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        return rc == SQLITE_DONE;
    }

  private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

}  // namespace

int main() {
    std::string root = (std::filesystem::temp_directory_path() / "acorn-bench-XXXXXX").string();
    if (mkdtemp(root.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path dir = root;
    const std::string key = "Adorn";
    std::string value(2048, 'x');

    int failures = 0;
    std::vector<double> prefsUs;
    std::vector<double> bareUs;
    {
        engine::PlayerPrefs::Open(dir / "prefs");
        BareStore bare(dir / "bare.sqlite3");
        for (int i = 0; i < kWarmup + kRounds; ++i) {
            // A different value each time, like a record map that changed.
            value[i % value.size()] = static_cast<char>('a' + i % 26);

            auto start = Clock::now();
            engine::PlayerPrefs::SetString(key, value);
            const double prefs = MicrosSince(start);

            start = Clock::now();
            failures += bare.Set(key, value) ? 0 : 1;
            const double plain = MicrosSince(start);

            if (i >= kWarmup) {
                prefsUs.push_back(prefs);
                bareUs.push_back(plain);
            }
        }
        engine::PlayerPrefs::Close();
    }
    std::filesystem::remove_all(dir);
    if (failures > 0) {
        std::fprintf(stderr, "bare upsert failed %d times\n", failures);
        return 1;
    }

    const double prefsMedian = Median(prefsUs);
    const double bareMedian = Median(bareUs);
    std::printf("prefs_set_us: %.2f us\n", prefsMedian);
    std::printf("bare_sqlite_upsert_us: %.2f us\n", bareMedian);
    std::printf("prefs_set_ratio: %.3f x\n", prefsMedian / bareMedian);
    return 0;
}
