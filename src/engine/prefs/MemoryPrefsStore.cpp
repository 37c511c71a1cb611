/*
 * Looks keys up in an ordered map and undoes a transaction by putting back the copy taken at its
 * start.
 */
#include "engine/prefs/MemoryPrefsStore.h"

#include <utility>

namespace engine {

std::optional<PrefValue> MemoryPrefsStore::Get(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return std::nullopt;
    }
    return it->second;
}

void MemoryPrefsStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
    }
}

std::vector<std::string> MemoryPrefsStore::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : values_)
        keys.push_back(key);
    return keys;
}

void MemoryPrefsStore::RollbackTransaction() {
    // Without a copy no transaction is open and the values stay. A moved-from optional still
    // counts as full, hence the reset.
    if (before_) {
        values_ = std::move(*before_);
        before_.reset();
    }
}

void MemoryPrefsStore::Put(std::string_view key, PrefValue value) {
    // Searching by view first means a key string is built only for a new key.
    const auto it = values_.find(key);
    if (it != values_.end()) {
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
}

}  // namespace engine
