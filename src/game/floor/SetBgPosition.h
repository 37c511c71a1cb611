#pragma once

#include "engine/core/Component.h"
#include "game/floor/AtScreenPoint.h"

// Puts a background object on a camera screen when it is created: centred on screen `offxID`,
// or on its left or right edge. Needs the hospital controller's camera metrics, so the
// controller must come first in the scene.
class SetBgPosition : public engine::Component {
  public:
    AtScreenPoint asp = AtScreenPoint::Center;
    int offxID = 0;

    // Moves the object now (run once when the object is created).
    void Place();

    void Awake() override;
};
