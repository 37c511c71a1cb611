#pragma once

namespace engine {

// The drawable area in pixels, set by the front end.
class Screen {
  public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    static bool focused() { return focused_; }
    static void Set(int width, int height, float dpi = 160) {
        width_ = width;
        height_ = height;
        dpi_ = dpi;
    }
    static void SetFocused(bool focused) { focused_ = focused; }
    // -1: the screen never sleeps.
    static int sleepTimeout;

  private:
    static inline int width_ = 540;
    static inline int height_ = 960;
    static inline float dpi_ = 160;
    static inline bool focused_ = true;
};

inline int Screen::sleepTimeout = -2;

}  // namespace engine
