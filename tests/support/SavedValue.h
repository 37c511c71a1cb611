#pragma once
// Reads a saved value straight from the store's file, as a second program would see it now:
// what tests use to tell a value still in memory from one that reached the disk.

#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>

// The text under `key` in the file's prefs table; nothing when absent or unreadable.
inline std::optional<std::string> ReadSavedText(const std::filesystem::path& file,
                                                const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<std::string> value;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &select,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(select) == SQLITE_ROW && sqlite3_column_text(select, 0) != nullptr)
                value = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return value;
}
