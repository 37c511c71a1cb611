#pragma once

namespace engine {

// How a world renderer meets the active sprite mask. The numbers are the ones scene files and
// SkeletonAnimation::maskInteraction use.
enum class SpriteMaskInteraction { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

}  // namespace engine
