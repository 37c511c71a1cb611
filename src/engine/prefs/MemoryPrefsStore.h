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
    void ReplaceAll(const std::vector<std::pair<std::string, PrefValue>>& values) override;
    void Save() override {}

  private:
    void Put(std::string_view key, PrefValue value);

    std::map<std::string, PrefValue, std::less<>> values_;
};

}  // namespace engine
