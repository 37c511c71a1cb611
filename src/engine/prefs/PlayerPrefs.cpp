#include "engine/prefs/PlayerPrefs.h"

#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PrefsError.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace engine {

namespace {

std::unique_ptr<PrefsStore>& Current() {
    static std::unique_ptr<PrefsStore> store;
    return store;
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
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        throw PrefsError("data folder \"" + dataDir.string() +
                         "\" cannot be created: " + ec.message());
    }
    // Close the old store first so reopening the same file does not find it locked.
    Close();
    Current() = std::make_unique<SqlitePrefsStore>(dataDir / kFileName);
}

void PlayerPrefs::UseMemory() {
    Current() = std::make_unique<MemoryPrefsStore>();
}

void PlayerPrefs::Use(std::unique_ptr<PrefsStore> store) {
    Current() = std::move(store);
}

void PlayerPrefs::Close() {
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

void PlayerPrefs::ReplaceAll(const std::vector<std::pair<std::string, PrefValue>>& values) {
    Store().ReplaceAll(values);
}

void PlayerPrefs::Save() {
    Store().Save();
}

void PlayerPrefs::WaitForFlush() {
    Store().WaitForFlush();
}

}  // namespace engine
