/*
 * Implements the store interface over a map, with the three setters meeting in one Put that keeps
 * the kind of the value. A transaction is a full copy of the map, dropped on commit and moved back
 * on rollback.
 */
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/prefs/PrefsStore.h"

namespace engine {

// Preferences kept in memory only, for tests and tools.
class MemoryPrefsStore : public PrefsStore {
  public:
    void SetInt(std::string_view key, int value) override { Put(key, value); }
    void SetFloat(std::string_view key, float value) override { Put(key, value); }
    void SetString(std::string_view key, std::string_view value) override {
        Put(key, std::string(value));
    }
    std::optional<PrefValue> Get(std::string_view key) const override;
    bool HasKey(std::string_view key) const override { return values_.contains(key); }
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override { values_.clear(); }
    std::vector<std::string> Keys() const override;
    // Beginning again would replace the copy, so transactions must not nest here; PlayerPrefs
    // passes on only the outermost scope.
    void BeginTransaction() override { before_ = values_; }
    void CommitTransaction() override { before_.reset(); }
    void RollbackTransaction() override;
    void Save() override {}

  private:
    void Put(std::string_view key, PrefValue value);

    using Values = std::map<std::string, PrefValue, std::less<>>;
    Values values_;
    // The values as the open transaction found them.
    std::optional<Values> before_;
};

}  // namespace engine
