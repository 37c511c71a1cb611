#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Bad skeleton data or a name the skeleton does not have; the message names the file.
class SkeletonError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
