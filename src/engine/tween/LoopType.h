#pragma once

namespace engine {

// How a looping tween starts its next loop: from the beginning, or back the way it came.
enum class LoopType { Restart, Yoyo };

}  // namespace engine
