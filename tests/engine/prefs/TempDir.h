#pragma once

#include <filesystem>

#include "../../support/ChildProcess.h"

namespace engine {

// A fresh folder under the system temp folder, removed with everything in it.
class TempDir : public childprocess::TempDir {
  public:
    TempDir() : childprocess::TempDir("acorn-test") {}
    const std::filesystem::path& Path() const { return path(); }
};

}  // namespace engine
