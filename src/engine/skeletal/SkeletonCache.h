#pragma once

#include <memory>
#include <string>

#include "engine/skeletal/SkeletonData.h"

namespace engine {

// Skeleton data by resource path ("Skeletons/Patients/tuzi"), read once through Resources and
// shared by every figure that uses it.
class SkeletonCache {
  public:
    // Throws SkeletonError naming the path when the file is missing or malformed.
    static std::shared_ptr<const SkeletonData> Get(const std::string& resourcePath);
    static void Clear();
};

}  // namespace engine
