#pragma once

#include <string>

namespace frontend {

struct WindowOptions {
    int width = 540;  // window size in screen coordinates
    int height = 960;
    bool fullscreen = false;
    double seconds = -1;     // game seconds to run; < 0 until the game quits
    std::string screenshot;  // PNG of the last frame, when set
};

}  // namespace frontend
