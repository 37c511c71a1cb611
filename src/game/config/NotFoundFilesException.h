#pragma once

#include <stdexcept>
#include <string>

// A design document is missing from the resources. Carries its message only.
class NotFoundFilesException : public std::runtime_error {
  public:
    explicit NotFoundFilesException(const std::string& message) : std::runtime_error(message) {}
};
