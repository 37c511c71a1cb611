#pragma once

#include <stdexcept>
#include <string>

// A key, group or id that a lookup needs is not there. Carries its message only.
class NotFoundKeyException : public std::runtime_error {
  public:
    explicit NotFoundKeyException(const std::string& message) : std::runtime_error(message) {}
};
