#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteMaskInteraction.h"

namespace engine {

// Text standing in the world (labels on the floor, debug marks), sorted with the sprites.
// The box is centred on the object; rotation is not applied to text.
class TextMesh : public Component {
  public:
    std::string text;
    float fontSize = 36;  // pixels on the reference canvas at the camera's default zoom
    Color color;
    Vec2 boxSize{4, 1};  // world units
    TextAlign alignment = TextAlign::MiddleCenter;
    bool wrap = true;
    bool rich = true;
    float lineSpacing = 1;
    int sortingOrder = 0;
    bool sortByY = false;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
};

}  // namespace engine
