#pragma once

namespace engine {

// Keys the game reads. The phone's back key arrives as Escape.
enum class KeyCode { Escape, Backspace, Return, Space, Left, Right, Up, Down, F1, Count };

}  // namespace engine
