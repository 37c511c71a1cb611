#pragma once

// How a placed facility is drawn: pictures swapped per level, or one skeletal animation whose
// animation name carries the level.
enum class ResType { Texture = 0, Skeletal = 1 };
