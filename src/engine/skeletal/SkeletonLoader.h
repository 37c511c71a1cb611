#pragma once

#include <memory>
#include <string>

#include "engine/skeletal/SkeletonData.h"

namespace engine {

// Reads skeleton files (docs/figures.md). Every failure throws SkeletonError naming the file
// and the member at fault.
class SkeletonLoader {
  public:
    static std::shared_ptr<const SkeletonData> LoadFile(const std::string& path);
    // `source` names the text in messages (usually its path).
    static std::shared_ptr<const SkeletonData> Parse(const std::string& text,
                                                     const std::string& source);
};

}  // namespace engine
