#pragma once

#include <stdexcept>

namespace engine {

// A picture that cannot be used; the message names the file and what is wrong.
class SpriteError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
