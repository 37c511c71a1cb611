#pragma once

#include <string>
#include <vector>

namespace engine {

// The text of a JSON object of records, kept member by member between writes so that only the
// records that changed are written again (a save of sixty tasks where one count moved). Used
// through JsonMap::WriteObjectMap(map, writer); the keys of a map must be distinct.
template <class Record>
class ObjectMapWriter {
  public:
    // `member(key, record)` gives one member's text, "\"key\":{...}".
    template <class Map, class Member>
    std::string Write(const Map& map, Member member) {
        size_t i = 0;
        size_t length = 2;
        for (const auto& [key, record] : map) {
            if (i == kept_.size()) {
                kept_.push_back({key, record, member(key, record)});
            } else if (kept_[i].key != key || !(kept_[i].record == record)) {
                kept_[i] = {key, record, member(key, record)};
            }
            length += kept_[i].text.size() + 1;
            ++i;
        }
        kept_.resize(i);
        std::string text;
        text.reserve(length);
        text += '{';
        for (size_t k = 0; k < kept_.size(); ++k) {
            if (k > 0)
                text += ',';
            text += kept_[k].text;
        }
        text += '}';
        return text;
    }

  private:
    struct Kept {
        std::string key;
        Record record;
        std::string text;
    };
    std::vector<Kept> kept_;
};

}  // namespace engine
