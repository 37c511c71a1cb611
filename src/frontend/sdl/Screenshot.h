#pragma once

#include <string>

struct SDL_Renderer;

namespace frontend {

// Writes what a renderer holds now as a PNG (read it before presenting).
class Screenshot {
  public:
    // Throws FrontendError naming the file when it cannot be written.
    static void Save(SDL_Renderer* renderer, const std::string& file);
};

}  // namespace frontend
