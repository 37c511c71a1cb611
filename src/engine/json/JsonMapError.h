#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// A JSON document or value that does not map onto a record. The message names whatever is
// known of the place: "Datas/Adorn: record 3, member Price: \"abc\" is not a number".
class JsonMapError : public std::runtime_error {
  public:
    explicit JsonMapError(std::string reason);
    JsonMapError(std::string document, std::string record, std::string member, std::string reason);

    const std::string& Document() const { return document_; }
    // "record 3" (position in an array, from 0) or "record \"200\"" (key in an object map).
    const std::string& Record() const { return record_; }
    // A path such as "Price", "CDTime.x" or "lockStatus[2]".
    const std::string& Member() const { return member_; }
    const std::string& Reason() const { return reason_; }

    // The same error, one level further out.
    JsonMapError InMember(std::string_view name) const;
    JsonMapError InElement(size_t index) const;
    JsonMapError InRecord(std::string record) const;
    JsonMapError InDocument(std::string document) const;

  private:
    static std::string Compose(const std::string& document, const std::string& record,
                               const std::string& member, const std::string& reason);

    std::string document_;
    std::string record_;
    std::string member_;
    std::string reason_;
};

}  // namespace engine
