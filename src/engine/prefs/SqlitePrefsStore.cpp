#include "engine/prefs/SqlitePrefsStore.h"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsError.h"
#include "engine/prefs/PrefsFlusher.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The page size comes first: it is fixed once the file has its first page.
constexpr const char* kSchema =
    "PRAGMA page_size=512;"
    "PRAGMA journal_mode=WAL;"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);";
constexpr const char* kToSmallPages =
    "PRAGMA journal_mode=DELETE;"
    "PRAGMA page_size=512;"
    "VACUUM;"
    "PRAGMA journal_mode=WAL;";

// The first column of the first row `sql` gives, as text; empty when none.
std::string QueryText(sqlite3* db, const char* sql) {
    std::string out;
    sqlite3_exec(
        db, sql,
        [](void* text, int, char** values, char**) {
            *static_cast<std::string*>(text) = values[0] != nullptr ? values[0] : "";
            return 0;
        },
        &out, nullptr);
    return out;
}

// A set that meets the flusher's checkpoint on the journal's index waits for it in short steps
// (SQLite's own timeout sleeps 1, 2, 5, 10 ms and more), for a second at most.
constexpr int kBusyStepMicros = 100;
constexpr int kBusySteps = 10000;

int WaitBriefly(void*, int attempts) {
    if (attempts >= kBusySteps) {
        return 0;
    }
    ::usleep(kBusyStepMicros);
    return 1;
}

fs::path WithSuffix(const fs::path& file, const char* suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

void SyncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A new, empty store at `building`, left open in `db` (closed by the caller either way).
int BuildEmpty(const fs::path& building, sqlite3** db) {
    int rc =
        sqlite3_open_v2(building.c_str(), db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(*db, "PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(*db, kSchema, nullptr, nullptr, nullptr);
    }
    return rc;
}

// The file a starting copy builds a new store in, and its journals.
fs::path BuildingName(const fs::path& file, pid_t pid) {
    return WithSuffix(file, (".new." + std::to_string(pid)).c_str());
}

void RemoveBuilding(const fs::path& building) {
    std::error_code ec;
    fs::remove(building, ec);
    fs::remove(WithSuffix(building, "-wal"), ec);
    fs::remove(WithSuffix(building, "-shm"), ec);
    fs::remove(WithSuffix(building, "-journal"), ec);
}

bool Exists(const fs::path& file) {
    std::error_code ec;
    return fs::exists(file, ec);
}

}  // namespace

SqlitePrefsStore::SqlitePrefsStore(fs::path file) : SqlitePrefsStore(std::move(file), Options{}) {}

SqlitePrefsStore::SqlitePrefsStore(fs::path file, Options options)
    : file_(std::move(file)), options_(std::move(options)) {
    if (!Exists(file_)) {
        CreateFresh();
    }
    Lock();
    try {
        OpenExisting();
    } catch (...) {
        CloseQuietly();
        throw;
    }
}

SqlitePrefsStore::~SqlitePrefsStore() {
    try {
        Close();
    } catch (const PrefsError&) {
        // Close has logged it.
    }
}

void SqlitePrefsStore::Fail(const std::string& what) const {
    throw PrefsError(file_, what);
}

void SqlitePrefsStore::CreateFresh() const {
    // A name of this process's own: two copies starting at once on an empty folder each build
    // their own store and the first link wins, instead of building into each other's file.
    const fs::path building = BuildingName(file_, ::getpid());
    std::error_code ec;
    RemoveBuilding(building);

    sqlite3* db = nullptr;
    int rc = BuildEmpty(building, &db);
    const std::string error = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
    if (sqlite3_close(db) != SQLITE_OK || rc != SQLITE_OK) {
        RemoveBuilding(building);
        Fail("cannot be created: " + error);
    }
    // Linking (not renaming) never replaces a store that another copy made meanwhile.
    fs::create_hard_link(building, file_, ec);
    if (ec && ec != std::errc::file_exists) {
        if (!Exists(file_)) {
            fs::rename(building, file_, ec);
        }
        if (ec) {
            const std::string failure = ec.message();
            RemoveBuilding(building);
            Fail("cannot be created: " + failure);
        }
    }
    RemoveBuilding(building);
    SyncDirectory(file_.parent_path().empty() ? fs::path(".") : file_.parent_path());
}

void SqlitePrefsStore::Lock() {
    // Taken before anything reads the file, so no other copy of ours looks or writes meanwhile.
    std::error_code ec;
    if (!lock_.TryLock(file_, ec)) {
        if (ec) {
            Fail("cannot be opened: " + ec.message());
        }
        Fail("the file is locked by another running copy of the game");
    }
}

void SqlitePrefsStore::OpenExisting() {
    std::error_code ec;
    const auto size = fs::file_size(file_, ec);
    if (ec) {
        Fail("cannot be read: " + ec.message());
    }
    if (size == 0) {
        Fail("the file is empty (truncated?); it was left as it is");
    }
    CheckHeader(size);
    if (Look(Exists(WithSuffix(file_, "-wal")))) {
        UseSmallPages();
    }
    OpenConnection();
    Prepare();
    RemoveDeadBuildings();
    // Persisting inline keeps SQLite's own checkpoint, which then runs inside a set.
    if (options_.persist) {
        return;
    }
    flusher_ = std::make_unique<PrefsFlusher>(file_, options_.beforeFlush);
    checkpointAt_ = options_.checkpointPages;
    // Replaces SQLite's automatic checkpoint, which would run inside a set on this thread.
    // Until the journal starts over every commit finds it past the threshold: a checkpoint is
    // asked for once per half threshold, and every other flush meanwhile checkpoints too, so
    // the one after the game's writes pause lets the journal start over.
    sqlite3_wal_hook(
        db_,
        [](void* self, sqlite3*, const char*, int pages) {
            auto* store = static_cast<SqlitePrefsStore*>(self);
            const int threshold = store->options_.checkpointPages;
            store->journalPastThreshold_ = pages >= threshold;
            if (pages < threshold) {
                store->checkpointAt_ = threshold;
                return SQLITE_OK;
            }
            if (pages >= store->checkpointAt_) {
                store->checkpointAt_ = pages + std::max(1, threshold / 2);
                store->flusher_->RequestCheckpoint();
            } else {
                store->flusher_->CheckpointAtNextFlush();
            }
            return SQLITE_OK;
        },
        this);
}

void SqlitePrefsStore::RemoveDeadBuildings() const {
    // A first start killed while building leaves its file; one of a copy still running is
    // kept, as that copy may be about to link it.
    std::error_code ec;
    const fs::path dir = file_.parent_path().empty() ? fs::path(".") : file_.parent_path();
    const std::string prefix = file_.filename().string() + ".new";
    RemoveBuilding(dir / prefix);  // the single name of earlier versions
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= prefix.size() + 1 || name.rfind(prefix + ".", 0) != 0) {
            continue;
        }
        const std::string rest = name.substr(prefix.size() + 1);
        const std::string digits = rest.substr(0, rest.find_first_not_of("0123456789"));
        if (digits.empty() || digits.size() > 9) {
            continue;
        }
        const auto pid = static_cast<pid_t>(std::stoi(digits));
        if (::kill(pid, 0) != 0 && errno == ESRCH) {
            RemoveBuilding(BuildingName(file_, pid));
        }
    }
}

void SqlitePrefsStore::UseSmallPages() const {
    // A store made with SQLite's 4 KB pages puts a whole 4 KB page into the journal for every
    // small change. It is rewritten once with small pages; VACUUM is atomic through a journal of
    // its own, and a start that was cut off after leaving WAL mode converts again.
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const std::string error = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        Fail("cannot be opened: " + error);
    }
    std::string failure;
    if (sqlite3_exec(db, kToSmallPages, nullptr, nullptr, nullptr) != SQLITE_OK) {
        failure = sqlite3_errmsg(db);
        // Its old pages serve as well; only a store out of WAL mode cannot be used.
        sqlite3_exec(db, "PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr);
    }
    const bool inWal = QueryText(db, "PRAGMA journal_mode;") == "wal";
    sqlite3_close(db);
    if (!inWal) {
        Fail("cannot be converted to small pages (" + failure + ")");
    }
    if (!failure.empty()) {
        Log::Error(PrefsError(file_, "was kept with its old pages (" + failure + ")").what());
    }
}

void SqlitePrefsStore::CheckHeader(uintmax_t size) const {
    // SQLite takes a file shorter than one page for a new database and would write into it.
    char header[100] = {};
    std::ifstream in(file_, std::ios::binary);
    in.read(header, sizeof header);
    if (in.gcount() < 18 || std::memcmp(header, "SQLite format 3", 16) != 0) {
        Fail("the file is not a preference store (not a SQLite database); it was left as it is");
    }
    const unsigned pageSize =
        (static_cast<unsigned char>(header[16]) << 8) | static_cast<unsigned char>(header[17]);
    const uintmax_t minimum = pageSize == 1 ? 65536u : pageSize;
    if (size < minimum) {
        Fail("the file is damaged or truncated (" + std::to_string(size) +
             " bytes, shorter than one page); it was left as it is");
    }
}

bool SqlitePrefsStore::Look(bool hadWal) {
    // A connection of its own in exclusive mode: its journal index stays in memory, so looking
    // at a file leaves no -shm beside it, and a foreign program using the file shows as a lock.
    sqlite3* look = nullptr;
    if (sqlite3_open_v2(file_.c_str(), &look, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const std::string error = look != nullptr ? sqlite3_errmsg(look) : "out of memory";
        sqlite3_close(look);
        Fail("cannot be opened: " + error);
    }
    // Nothing may be written while we look: no checkpoint on close.
    sqlite3_db_config(look, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(look, 0);
    sqlite3_exec(look, "PRAGMA locking_mode=EXCLUSIVE;", nullptr, nullptr, nullptr);
    std::string verdict;
    try {
        verdict = Validate(look);
    } catch (const PrefsError&) {
        sqlite3_close(look);
        // Tidy only the empty journal that our own look created.
        const fs::path wal = WithSuffix(file_, "-wal");
        std::error_code ec;
        if (!hadWal && Exists(wal) && fs::file_size(wal, ec) == 0) {
            fs::remove(wal, ec);
        }
        throw;
    }
    if (verdict != "ok") {
        Rebuild(look, verdict);
        return false;
    }
    const bool convert = QueryText(look, "PRAGMA page_size;") != std::to_string(kPageSize) ||
                         QueryText(look, "PRAGMA journal_mode;") != "wal";
    sqlite3_close(look);
    return convert;
}

void SqlitePrefsStore::Rebuild(sqlite3* look, const std::string& verdict) {
    // The table itself, row by row, not through its damaged index; what cannot be read is lost.
    std::vector<std::pair<std::string, sqlite3_value*>> rows;
    sqlite3_stmt* scan = nullptr;
    if (sqlite3_prepare_v2(look, "SELECT key, value FROM prefs NOT INDEXED;", -1, &scan, nullptr) ==
        SQLITE_OK) {
        while (sqlite3_step(scan) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(scan, 0));
            if (key != nullptr) {
                rows.emplace_back(
                    std::string(key, static_cast<size_t>(sqlite3_column_bytes(scan, 0))),
                    sqlite3_value_dup(sqlite3_column_value(scan, 1)));
            }
        }
    }
    sqlite3_finalize(scan);
    sqlite3_close(look);

    const fs::path building = BuildingName(file_, ::getpid());
    RemoveBuilding(building);
    sqlite3* db = nullptr;
    int rc = BuildEmpty(building, &db);
    sqlite3_stmt* insert = nullptr;
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v2(db,
                                "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) "
                                "DO UPDATE SET value = excluded.value;",
                                -1, &insert, nullptr);
    }
    for (auto& [key, value] : rows) {
        if (rc == SQLITE_OK) {
            sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_value(insert, 2, value);
            rc = sqlite3_step(insert) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
            sqlite3_reset(insert);
        }
        sqlite3_value_free(value);
    }
    sqlite3_finalize(insert);
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    }
    const std::string error = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
    if (sqlite3_close(db) != SQLITE_OK || rc != SQLITE_OK) {
        RemoveBuilding(building);
        Fail("the file is damaged (" + verdict + ") and could not be rebuilt (" + error +
             "); it was left as it is");
    }

    // The damaged file and its journal are kept aside, for a later look.
    char stamp[32] = {};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, ".damaged-%Y%m%d-%H%M%S", &local);
    const fs::path aside = WithSuffix(file_, stamp);
    std::error_code ec;
    fs::rename(file_, aside, ec);
    const fs::path wal = WithSuffix(file_, "-wal");
    if (!ec && Exists(wal)) {
        // An empty journal is only our own look's.
        if (fs::file_size(wal, ec) == 0) {
            fs::remove(wal, ec);
        } else {
            fs::rename(wal, WithSuffix(aside, "-wal"), ec);
        }
    }
    fs::remove(WithSuffix(file_, "-shm"), ec);
    fs::rename(building, file_, ec);
    if (ec) {
        Fail("the file is damaged (" + verdict + ") and could not be replaced: " + ec.message());
    }
    SyncDirectory(file_.parent_path().empty() ? fs::path(".") : file_.parent_path());
    lock_.Release();
    Lock();
    Log::Error(PrefsError(file_, "the file was damaged (" + verdict + "); it was kept as \"" +
                                     aside.filename().string() +
                                     "\" and the store was rebuilt from its " +
                                     std::to_string(rows.size()) + " readable values")
                   .what());
}

std::string SqlitePrefsStore::Validate(sqlite3* db) const {
    auto failFor = [this, db](int rc) {
        const std::string error = sqlite3_errmsg(db);
        switch (rc & 0xff) {
            case SQLITE_BUSY:
            case SQLITE_LOCKED:
                Fail("the file is locked by another running copy of the game (" + error + ")");
            case SQLITE_NOTADB:
                Fail("the file is not a preference store (" + error + "); it was left as it is");
            case SQLITE_CORRUPT:
                Fail("the file is damaged or truncated (" + error + "); it was left as it is");
            default:
                Fail("cannot be read (" + error + "); it was left as it is");
        }
    };

    // The first read takes the lock (or finds it held) and recovers the journal in memory.
    std::string verdict;
    int rc = sqlite3_exec(
        db, "PRAGMA integrity_check(1);",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] != nullptr ? values[0] : "";
            return 0;
        },
        &verdict, nullptr);
    if (rc != SQLITE_OK) {
        failFor(rc);
    }
    bool hasTable = false;
    rc = sqlite3_exec(
        db, "SELECT 1 FROM sqlite_schema WHERE type='table' AND name='prefs';",
        [](void* out, int, char**, char**) {
            *static_cast<bool*>(out) = true;
            return 0;
        },
        &hasTable, nullptr);
    if (rc != SQLITE_OK) {
        failFor(rc);
    }
    if (!hasTable) {
        Fail(
            "the file is a database but not a preference store (no prefs table); "
            "it was left as it is");
    }
    std::string journal;
    rc = sqlite3_exec(
        db, "PRAGMA journal_mode;",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] != nullptr ? values[0] : "";
            return 0;
        },
        &journal, nullptr);
    if (rc != SQLITE_OK) {
        failFor(rc);
    }
    // "delete": a conversion to small pages was cut off halfway (UseSmallPages).
    if (journal != "wal" && journal != "delete") {
        Fail("the file is not a preference store (journal mode " + journal +
             "); it was left as it is");
    }
    return verdict;
}

void SqlitePrefsStore::OpenConnection() {
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        Fail(std::string("cannot be opened (") +
             (db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory") + ")");
    }
    sqlite3_busy_handler(db_, WaitBriefly, nullptr);
    if (options_.persist && sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE;", nullptr, nullptr,
                                         nullptr) != SQLITE_OK) {
        Fail(std::string("cannot be configured (") + sqlite3_errmsg(db_) + ")");
    }
    // NORMAL in WAL mode: a commit is in the journal when the set returns (safe from a crash of
    // the game); the fsync waits for the flusher's checkpoints.
    // The journal starts over after each checkpoint; this limit also gives its disk space back
    // then, so a long session never leaves megabytes of journal beside a small store.
    const std::string pragmas = "PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit=" +
                                std::to_string(kJournalLimitBytes) + ";";
    if (sqlite3_exec(db_, pragmas.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail(std::string("cannot be configured (") + sqlite3_errmsg(db_) + ")");
    }
}

void SqlitePrefsStore::Prepare() {
    auto prepare = [this](const char* sql, sqlite3_stmt** out) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) !=
            SQLITE_OK) {
            Fail(std::string("cannot be prepared (") + sqlite3_errmsg(db_) + ")");
        }
    };
    prepare(
        "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
        "ON CONFLICT(key) DO UPDATE SET value = excluded.value;",
        &upsert_);
    // The game rewrites whole records: a value the key already holds, of the same kind, is not
    // written (nor copied out by `persist`). Compared in the statement itself, which has the row
    // at hand; not for floats, which SQL compares by value (-0.0 is 0.0 there).
    prepare(
        "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
        "ON CONFLICT(key) DO UPDATE SET value = excluded.value "
        "WHERE typeof(value) <> typeof(excluded.value) OR value <> excluded.value;",
        &upsertChanged_);
    prepare("SELECT value FROM prefs WHERE key = ?1;", &select_);
    prepare("INSERT OR REPLACE INTO prefs(key, value) SELECT ?2, value FROM prefs WHERE key = ?1;",
            &copy_);
    prepare("DELETE FROM prefs WHERE key = ?1;", &delete_);
    prepare("DELETE FROM prefs;", &deleteAll_);
    prepare("SELECT key FROM prefs ORDER BY key;", &keys_);
    // IMMEDIATE: the write lock is taken at the start, so a commit never meets a busy journal.
    prepare("BEGIN IMMEDIATE;", &begin_);
    prepare("COMMIT;", &commit_);
    prepare("ROLLBACK;", &rollback_);
    // A transaction inside a frame's own.
    prepare("SAVEPOINT action;", &savepoint_);
    prepare("RELEASE action;", &release_);
    prepare("ROLLBACK TO action;", &rollbackTo_);
}

void SqlitePrefsStore::FinalizeStatements() {
    for (sqlite3_stmt** statement :
         {&upsert_, &upsertChanged_, &select_, &copy_, &delete_, &deleteAll_, &keys_, &begin_,
          &commit_, &rollback_, &savepoint_, &release_, &rollbackTo_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
}

void SqlitePrefsStore::CloseQuietly() {
    flusher_.reset();
    FinalizeStatements();
    if (db_ != nullptr) {
        // A store that failed to open writes nothing, not even a checkpoint.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    sqlite3_close(db_);
    db_ = nullptr;
    lock_.Release();
}

void SqlitePrefsStore::Close() {
    if (db_ == nullptr) {
        return;
    }
    // A transaction still open was never finished: none of it is stored. The frame's other sets
    // are, as they would have been at its end.
    RollbackTransaction();
    inFrame_ = false;
    std::string commitFailure;
    if (batchOpen_) {
        try {
            CommitBatch();
        } catch (const PrefsError& e) {
            commitFailure = e.what();
        }
    }
    std::string flushFailure;
    if (flusher_) {
        flusher_->Stop();
        flushFailure = flusher_->TakeError();
        flusher_.reset();
    }
    // Closing would checkpoint too, but silently: this one reports.
    std::string closeFailure;
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr) !=
        SQLITE_OK) {
        closeFailure =
            PrefsError(file_, std::string("saving failed (") + sqlite3_errmsg(db_) + ")").what();
    }
    FinalizeStatements();
    sqlite3_close(db_);
    db_ = nullptr;
    // Only now: closing a descriptor of the file drops the POSIX locks SQLite holds on it.
    lock_.Release();
    if (closeFailure.empty()) {
        Persist();
    }
    for (const std::string* failure : {&commitFailure, &flushFailure, &closeFailure}) {
        if (!failure->empty()) {
            Log::Error(*failure);
        }
    }
    if (!commitFailure.empty()) {
        throw PrefsError(commitFailure);
    }
    if (!flushFailure.empty()) {
        throw PrefsError(flushFailure);
    }
    if (!closeFailure.empty()) {
        throw PrefsError(closeFailure);
    }
}

void SqlitePrefsStore::ThrowIfFlushFailed() const {
    if (db_ == nullptr) {
        Fail("the store is closed");
    }
    if (flusher_ && flusher_->HasError()) {
        const std::string failure = flusher_->TakeError();
        Log::Error(failure);
        throw PrefsError(failure);
    }
}

void SqlitePrefsStore::Write(sqlite3_stmt* statement, std::string_view key, const char* what) {
    CommitCarriedBatch();
    if (inFrame_ && !batchOpen_ && !inTransaction_) {
        OpenBatch();
    }
    StepWrite(statement, key, what);
}

void SqlitePrefsStore::StepWrite(sqlite3_stmt* statement, std::string_view key, const char* what) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE) {
        Fail(std::string(what) + " \"" + std::string(key) + "\" failed (" + sqlite3_errmsg(db_) +
             ")");
    }
    // Inside a transaction nothing is committed yet: its commit persists.
    if (sqlite3_get_autocommit(db_) != 0 && sqlite3_changes(db_) > 0) {
        Persist();
    }
}

void SqlitePrefsStore::Persist() const {
    if (options_.persist) {
        options_.persist();
    }
}

bool SqlitePrefsStore::HoldsFloat(std::string_view key, float value) const {
    bool same = false;
    LookUp(key, [&](sqlite3_stmt* row) {
        // Bit for bit: -0.0 is not 0.0, and a NaN is never the same.
        const double stored = sqlite3_column_double(row, 0);
        const double wanted = value;
        same = sqlite3_column_type(row, 0) == SQLITE_FLOAT &&
               std::memcmp(&stored, &wanted, sizeof stored) == 0 && !std::isnan(wanted);
    });
    return same;
}

void SqlitePrefsStore::SetInt(std::string_view key, int value) {
    ThrowIfFlushFailed();
    sqlite3_bind_text(upsertChanged_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsertChanged_, 2, value);
    Write(upsertChanged_, key, "setting");
}

void SqlitePrefsStore::SetFloat(std::string_view key, float value) {
    ThrowIfFlushFailed();
    if (HoldsFloat(key, value)) {
        return;
    }
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_double(upsert_, 2, value);
    Write(upsert_, key, "setting");
}

void SqlitePrefsStore::SetString(std::string_view key, std::string_view value) {
    ThrowIfFlushFailed();
    sqlite3_bind_text(upsertChanged_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    // A non-null pointer even for an empty text, so it is stored as '' and not as NULL.
    sqlite3_bind_text(upsertChanged_, 2, value.empty() ? "" : value.data(),
                      static_cast<int>(value.size()), SQLITE_STATIC);
    Write(upsertChanged_, key, "setting");
}

template <class OnRow>
void SqlitePrefsStore::LookUp(std::string_view key, OnRow onRow) const {
    ThrowIfFlushFailed();
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        onRow(select_);
    }
    sqlite3_reset(select_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Fail("reading \"" + std::string(key) + "\" failed (" + sqlite3_errmsg(db_) + ")");
    }
}

std::optional<PrefValue> SqlitePrefsStore::Get(std::string_view key) const {
    std::optional<PrefValue> result;
    LookUp(key, [&result](sqlite3_stmt* row) {
        switch (sqlite3_column_type(row, 0)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 value = sqlite3_column_int64(row, 0);
                if (value >= INT32_MIN && value <= INT32_MAX) {
                    result = static_cast<int>(value);
                }
                break;
            }
            case SQLITE_FLOAT:
                result = static_cast<float>(sqlite3_column_double(row, 0));
                break;
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
                result = std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, 0)));
                break;
            }
            default:
                break;
        }
    });
    return result;
}

std::string SqlitePrefsStore::DescribeOther(std::string_view key) const {
    std::string what;
    LookUp(key, [&what](sqlite3_stmt* row) {
        switch (sqlite3_column_type(row, 0)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 value = sqlite3_column_int64(row, 0);
                if (value < INT32_MIN || value > INT32_MAX) {
                    what = "the integer " + std::to_string(value) + ", beyond 32 bits";
                }
                break;
            }
            case SQLITE_BLOB:
                what = "a blob of " + std::to_string(sqlite3_column_bytes(row, 0)) + " bytes";
                break;
            case SQLITE_NULL:
                what = "NULL";
                break;
            default:
                break;
        }
    });
    return what;
}

void SqlitePrefsStore::CopyValue(std::string_view from, std::string_view to) {
    ThrowIfFlushFailed();
    if (!HasKey(from)) {
        DeleteKey(to);
        return;
    }
    CommitCarriedBatch();
    // In SQL, so the value keeps its kind and every byte whatever it is.
    sqlite3_bind_text(copy_, 1, from.data(), static_cast<int>(from.size()), SQLITE_STATIC);
    sqlite3_bind_text(copy_, 2, to.data(), static_cast<int>(to.size()), SQLITE_STATIC);
    StepWrite(copy_, to, "setting");
}

bool SqlitePrefsStore::HasKey(std::string_view key) const {
    bool found = false;
    LookUp(key, [&found](sqlite3_stmt*) { found = true; });
    return found;
}

void SqlitePrefsStore::DeleteKey(std::string_view key) {
    ThrowIfFlushFailed();
    sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    Write(delete_, key, "deleting");
}

void SqlitePrefsStore::DeleteAll() {
    ThrowIfFlushFailed();
    Write(deleteAll_, "*", "deleting");
}

std::vector<std::string> SqlitePrefsStore::Keys() const {
    ThrowIfFlushFailed();
    std::vector<std::string> keys;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(keys_)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(keys_, 0));
        keys.emplace_back(text, static_cast<size_t>(sqlite3_column_bytes(keys_, 0)));
    }
    sqlite3_reset(keys_);
    if (rc != SQLITE_DONE)
        Fail(std::string("listing the keys failed (") + sqlite3_errmsg(db_) + ")");
    return keys;
}

void SqlitePrefsStore::BeginTransaction() {
    ThrowIfFlushFailed();
    if (inTransaction_) {
        Fail("a transaction is already open");
    }
    CommitCarriedBatch();
    if (inFrame_ && !batchOpen_) {
        OpenBatch();
    }
    StepWrite(batchOpen_ ? savepoint_ : begin_, "*", "beginning a transaction on");
    inTransaction_ = true;
}

void SqlitePrefsStore::OpenBatch() {
    StepWrite(begin_, "*", "beginning the frame's transaction on");
    batchOpen_ = true;
    checkpointsAtBatch_ = flusher_ ? flusher_->CompleteCheckpoints() : 0;
}

void SqlitePrefsStore::CommitCarriedBatch() {
    // Outside a frame every set and every transaction commits at once, as without frames.
    if (batchOpen_ && !inFrame_ && !inTransaction_) {
        CommitBatch();
    }
}

void SqlitePrefsStore::CommitBatch() {
    const int rc = sqlite3_step(commit_);
    sqlite3_reset(commit_);
    batchOpen_ = false;
    batchSince_.reset();
    if (rc != SQLITE_DONE) {
        const std::string error = sqlite3_errmsg(db_);
        sqlite3_step(rollback_);
        sqlite3_reset(rollback_);
        Fail("committing the frames' values failed (" + error + "); none of them were stored");
    }
    Persist();
}

void SqlitePrefsStore::CommitTransaction() {
    if (db_ == nullptr) {
        Fail("the store is closed");
    }
    if (!inTransaction_) {
        Fail("no transaction is open to commit");
    }
    if (batchOpen_) {
        // Joins the frame's transaction, which EndFrame commits.
        const int rc = sqlite3_step(release_);
        sqlite3_reset(release_);
        if (rc != SQLITE_DONE) {
            const std::string error = sqlite3_errmsg(db_);
            RollbackTransaction();
            Fail("committing a transaction failed (" + error + "); none of its values were stored");
        }
        inTransaction_ = false;
        saveWanted_ = saveWanted_ || std::exchange(flushAtCommit_, false);
        return;
    }
    const int rc = sqlite3_step(commit_);
    sqlite3_reset(commit_);
    if (rc != SQLITE_DONE) {
        const std::string error = sqlite3_errmsg(db_);
        RollbackTransaction();
        Fail("committing a transaction failed (" + error + "); none of its values were stored");
    }
    inTransaction_ = false;
    if (std::exchange(flushAtCommit_, false) && flusher_) {
        flusher_->Request();
    }
    Persist();
}

void SqlitePrefsStore::RollbackTransaction() {
    if (db_ == nullptr || !inTransaction_) {
        return;
    }
    inTransaction_ = false;
    flushAtCommit_ = false;
    if (batchOpen_) {
        // The frame's other sets stay.
        for (sqlite3_stmt* statement : {rollbackTo_, release_}) {
            sqlite3_step(statement);
            sqlite3_reset(statement);
        }
        return;
    }
    sqlite3_step(rollback_);
    sqlite3_reset(rollback_);
    // A failed commit may already have ended the transaction itself; either way none is open.
}

void SqlitePrefsStore::Save() {
    ThrowIfFlushFailed();
    if (inFrame_) {
        saveWanted_ = true;
        return;
    }
    CommitCarriedBatch();
    if (inTransaction_) {
        flushAtCommit_ = true;
    } else {
        RequestFlush();
    }
}

void SqlitePrefsStore::SaveNow() {
    ThrowIfFlushFailed();
    if (inFrame_) {
        saveNowWanted_ = true;
        return;
    }
    CommitCarriedBatch();
    if (inTransaction_) {
        flushAtCommit_ = true;
    } else {
        RequestFlush();
    }
}

void SqlitePrefsStore::RequestFlush() {
    if (flusher_) {
        flusher_->Request();
    } else {
        Persist();
    }
}

void SqlitePrefsStore::BeginFrame() {
    ThrowIfFlushFailed();
    inFrame_ = true;
}

void SqlitePrefsStore::EndFrame(double now) {
    if (db_ == nullptr) {
        Fail("the store is closed");
    }
    inFrame_ = false;
    const bool due = saveWanted_ && now - lastFlushAt_ >= options_.flushIntervalSeconds;
    const bool flush = saveNowWanted_ || due;
    // A transaction left open across the frame's end keeps the frame's one open with it. Sets
    // that no flush waits for are carried into the next frames, for a few seconds at most: the
    // game's progress moves a counter in a whole record almost every second.
    if (batchOpen_ && !inTransaction_) {
        if (!batchSince_) {
            batchSince_ = now;
        }
        // The journal starts over only when a write begins after a whole checkpoint: a carried
        // write would keep it growing, and every flush meanwhile checkpointing, for seconds.
        const bool checkpointed = journalPastThreshold_ && flusher_ &&
                                  flusher_->CompleteCheckpoints() != checkpointsAtBatch_;
        if (flush || checkpointed || now - *batchSince_ >= options_.commitIntervalSeconds) {
            CommitBatch();
        }
    }
    if (flush) {
        saveWanted_ = false;
        saveNowWanted_ = false;
        lastFlushAt_ = now;
        RequestFlush();
    }
}

void SqlitePrefsStore::WaitForFlush() {
    if (flusher_) {
        flusher_->WaitIdle();
    }
}

uint64_t SqlitePrefsStore::FlushCount() const {
    return flusher_ ? flusher_->FlushCount() : 0;
}

}  // namespace engine
