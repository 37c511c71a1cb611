#pragma once

// Where on its camera screen SetBgPosition puts an object.
enum class AtScreenPoint {
    Left = 0,
    Right = 1,
    Button = 2,  // leaves the object where it is
    Up = 3,      // leaves the object where it is
    Center = 4,
};
