#pragma once

#include <stdexcept>

namespace frontend {

// The window front end cannot start (no display, no font, a bad file); the message says what
// to do about it.
class FrontendError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace frontend
