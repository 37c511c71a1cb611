/*
 * Describes where a mapping failed, growing the place from the inside out as the error passes up
 * through the readers. The text of a std::runtime_error is fixed at construction, so each In...
 * call builds a new error from the four stored parts and composes the message again.
 */
#include "engine/json/JsonMapError.h"

#include <utility>

namespace engine {

JsonMapError::JsonMapError(std::string reason) : JsonMapError({}, {}, {}, std::move(reason)) {}

// The base class is initialised first, so Compose reads the parameters before the members move
// them away.
JsonMapError::JsonMapError(std::string document, std::string record, std::string member,
                           std::string reason)
    : std::runtime_error(Compose(document, record, member, reason)),
      document_(std::move(document)),
      record_(std::move(record)),
      member_(std::move(member)),
      reason_(std::move(reason)) {}

// Empty parts leave no separator behind: with only member "Price" and a reason the text is "member
// Price: reason".
std::string JsonMapError::Compose(const std::string& document, const std::string& record,
                                  const std::string& member, const std::string& reason) {
    std::string place = record;
    if (!member.empty()) {
        place += (place.empty() ? "member " : ", member ") + member;
    }
    std::string message = document;
    if (!place.empty()) {
        message += (message.empty() ? "" : ": ") + place;
    }
    return message.empty() ? reason : message + ": " + reason;
}

// Call it after the inner levels are added: "[2]" inside "lockStatus" gives "lockStatus[2]", while
// "x" inside "CDTime" takes a dot and gives "CDTime.x".
JsonMapError JsonMapError::InMember(std::string_view name) const {
    std::string path(name);
    if (!member_.empty()) {
        path += member_.front() == '[' ? member_ : "." + member_;
    }
    return JsonMapError(document_, record_, std::move(path), reason_);
}

JsonMapError JsonMapError::InElement(size_t index) const {
    // Appended piece by piece: "[" + to_string(...) trips a false -Wrestrict in GCC 12.
    std::string path(1, '[');
    path += std::to_string(index);
    path += ']';
    if (!member_.empty()) {
        path += member_.front() == '[' ? member_ : "." + member_;
    }
    return JsonMapError(document_, record_, std::move(path), reason_);
}

JsonMapError JsonMapError::InRecord(std::string record) const {
    return JsonMapError(document_, std::move(record), member_, reason_);
}

JsonMapError JsonMapError::InDocument(std::string document) const {
    return JsonMapError(std::move(document), record_, member_, reason_);
}

}  // namespace engine
