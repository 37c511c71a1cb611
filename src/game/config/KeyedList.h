#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// A map from text key to value that keeps the order in which keys were first added: the
// groups of a table in document order, saved records in stored order with new ones after.
// Entries are never removed, so positions stay put; references stay valid until the next add.
template <class T>
class KeyedList {
  public:
    using Entry = std::pair<std::string, T>;
    using value_type = Entry;

    T* Find(const std::string& key) {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &items_[it->second].second;
    }
    const T* Find(const std::string& key) const {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &items_[it->second].second;
    }
    bool Contains(const std::string& key) const { return index_.contains(key); }

    // The value under key, appending a default one when the key is new.
    T& GetOrAdd(const std::string& key) {
        if (T* found = Find(key)) {
            return *found;
        }
        index_.emplace(key, items_.size());
        items_.emplace_back(key, T{});
        return items_.back().second;
    }
    // Replaces the value under key, or appends it.
    T& Set(const std::string& key, T value) { return GetOrAdd(key) = std::move(value); }

    size_t Size() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    void Clear() {
        items_.clear();
        index_.clear();
    }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

  private:
    std::vector<Entry> items_;
    std::unordered_map<std::string, size_t> index_;
};
