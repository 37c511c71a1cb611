#pragma once

#include <cstdint>

namespace frontend {

// Holds the loop to a frame rate by sleeping out the rest of each frame.
class FrameLimiter {
  public:
    // Sleeps until one frame at `fps` has passed since the previous call; a loop that fell
    // behind starts counting afresh instead of rushing to catch up.
    void Wait(int fps);

  private:
    uint64_t next_ = 0;  // performance counter ticks
};

}  // namespace frontend
