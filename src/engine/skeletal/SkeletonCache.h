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
    // Starts parsing every skeleton file under the resource folder `folder` ("Skeletons") on
    // worker threads (SkeletonPrefetch); Get then takes them as they are asked for, with the
    // same data and the same errors.
    static void Prefetch(const std::string& folder);
    // Forgets every skeleton and stops a prefetch.
    static void Clear();
};

}  // namespace engine
