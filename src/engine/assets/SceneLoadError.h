#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A scene or template file that cannot be built; the message names the file and the field.
class SceneLoadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
