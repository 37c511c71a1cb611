/*
 * Forwards static preference calls to the one store in use, which Open, UseMemory or Use puts in
 * place and Close takes away. Transaction scopes are counted here, so the store sees one begin and
 * one commit or rollback however deeply they nest. Calls that need a store go through Store(),
 * which throws when there is none, while the frame calls and the abandoning of a scope then do
 * nothing.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PrefsError.h"
#include "engine/prefs/PrefsTransaction.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace engine {

namespace {

std::unique_ptr<PrefsStore>& Current() {
    static std::unique_ptr<PrefsStore> store;
    return store;
}

// The open transaction scopes: how deep, and whether an inner one was left without a commit.
struct Scopes {
    int depth = 0;
    bool abandoned = false;
};

Scopes& TheScopes() {
    static Scopes scopes;
    return scopes;
}

}  // namespace

PrefsStore& PlayerPrefs::Store() {
    PrefsStore* store = Current().get();
    if (store == nullptr) {
        throw std::logic_error(
            "PlayerPrefs: no store is open (call PlayerPrefs::Open or UseMemory first)");
    }
    return *store;
}

void PlayerPrefs::Open(const std::filesystem::path& dataDir) {
    std::error_code ec;
    // Done before Close, so a folder that cannot be created leaves the store in use open.
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        throw PrefsError("data folder \"" + dataDir.string() +
                         "\" cannot be created: " + ec.message());
    }
    // Close the old store first so reopening the same file does not find it locked.
    Close();
    // The old store is gone by now; if opening throws, no store is left.
    Current() = std::make_unique<SqlitePrefsStore>(dataDir / kFileName);
}

void PlayerPrefs::UseMemory() {
    Use(std::make_unique<MemoryPrefsStore>());
}

void PlayerPrefs::Use(std::unique_ptr<PrefsStore> store) {
    // Scopes of the old store must not count against the new one: a leftover scope then finds
    // depth 0 and abandons nothing.
    TheScopes() = {};
    Current() = std::move(store);
}

void PlayerPrefs::Close() {
    // A scope still open loses its transaction with the store (the store rolls it back).
    TheScopes() = {};
    // Out of reach first, so a failing close still leaves no store behind.
    const std::unique_ptr<PrefsStore> store = std::move(Current());
    if (store != nullptr) {
        store->Close();
    }
}

bool PlayerPrefs::IsOpen() {
    return Current() != nullptr;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const auto value = Store().Get(key);
    // A missing key and a value of another kind both give a null pointer here and so the default:
    // GetInt on a stored 1.5f returns defaultValue.
    const int* number = value ? std::get_if<int>(&*value) : nullptr;
    return number != nullptr ? *number : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const auto value = Store().Get(key);
    const float* number = value ? std::get_if<float>(&*value) : nullptr;
    return number != nullptr ? *number : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    auto value = Store().Get(key);
    std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text != nullptr ? std::move(*text) : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
}

std::vector<std::string> PlayerPrefs::Keys() {
    return Store().Keys();
}

std::optional<PrefValue> PlayerPrefs::Get(std::string_view key) {
    return Store().Get(key);
}

std::string PlayerPrefs::DescribeOther(std::string_view key) {
    return Store().DescribeOther(key);
}

void PlayerPrefs::CopyValue(std::string_view from, std::string_view to) {
    Store().CopyValue(from, to);
}

void PlayerPrefs::ReplaceAll(const std::vector<std::pair<std::string, PrefValue>>& values) {
    // When a set throws, the scope ends without Commit and the deletion is undone with the sets.
    // Inside an outer scope this one only joins, and the outer commit decides.
    PrefsTransaction transaction;
    PrefsStore& store = Store();
    store.DeleteAll();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) {
            store.SetInt(key, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            store.SetFloat(key, *f);
        } else {
            store.SetString(key, std::get<std::string>(value));
        }
    }
    transaction.Commit();
}

void PlayerPrefs::Save() {
    Store().Save();
}

void PlayerPrefs::SaveNow() {
    Store().SaveNow();
}

void PlayerPrefs::BeginFrame() {
    if (PrefsStore* store = Current().get()) {
        store->BeginFrame();
    }
}

void PlayerPrefs::EndFrame(double now) {
    if (PrefsStore* store = Current().get()) {
        store->EndFrame(now);
    }
}

void PlayerPrefs::WaitForFlush() {
    Store().WaitForFlush();
}

bool PlayerPrefs::InTransaction() {
    return TheScopes().depth > 0;
}

void PlayerPrefs::EnterTransaction() {
    Scopes& scopes = TheScopes();
    if (scopes.depth == 0) {
        // The depth rises only after the store has begun, so a throw here leaves no scope counted.
        Store().BeginTransaction();
        scopes.abandoned = false;
    }
    ++scopes.depth;
}

void PlayerPrefs::CommitTransaction() {
    Scopes& scopes = TheScopes();
    if (scopes.depth == 0) {
        throw std::logic_error("PlayerPrefs: commit without an open transaction");
    }
    // Lowered before the store is called, so the scope is over even if the commit throws.
    if (--scopes.depth > 0) {
        return;  // joined the outer scope, which commits
    }
    // With two nested scopes the depth is 2: the inner one abandons, leaving depth 1 and the flag
    // set; the outer commit brings the depth to 0 and ends here with a rollback and an error.
    if (scopes.abandoned) {
        scopes.abandoned = false;
        Store().RollbackTransaction();
        throw PrefsError(
            "a transaction was committed after a part of it had failed; none of its values "
            "were stored");
    }
    Store().CommitTransaction();
}

void PlayerPrefs::AbandonTransaction() {
    Scopes& scopes = TheScopes();
    if (scopes.depth == 0) {
        return;  // the store was closed or replaced meanwhile
    }
    if (--scopes.depth > 0) {
        scopes.abandoned = true;
        return;
    }
    scopes.abandoned = false;
    // Tests for null instead of using Store(), whose throw would be out of place while a failed
    // scope is being cleaned up.
    if (PrefsStore* store = Current().get()) {
        store->RollbackTransaction();
    }
}

}  // namespace engine
