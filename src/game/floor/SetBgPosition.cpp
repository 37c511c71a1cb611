/*
 * Sets an object's x once, in Awake, from the screen width and a screen number; y is kept and z
 * becomes 0.
 */
#include "game/floor/SetBgPosition.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/floor/GameManager.h"

REGISTER_COMPONENT(SetBgPosition) {
    type.Enum("asp", &SetBgPosition::asp,
              {{"Left", 0}, {"Right", 1}, {"Button", 2}, {"Up", 3}, {"Center", 4}})
        .Field("offxID", &SetBgPosition::offxID);
}

void SetBgPosition::Awake() {
    Place();
}

void SetBgPosition::Place() {
    const float w = GameManager::GetScreenWidthSpace();
    // Screens lie side by side with screen 0 centred on x = 0. For w = 10, offxID 1 and Left, x is
    // 10 - 5 = 5.
    float x = w * static_cast<float>(offxID);
    switch (asp) {
        case AtScreenPoint::Center:
            break;
        case AtScreenPoint::Left:
            x -= w * 0.5f;
            break;
        case AtScreenPoint::Right:
            x += w * 0.5f;
            break;
        case AtScreenPoint::Button:
        case AtScreenPoint::Up:
            // These two leave the object where it is.
            return;
    }
    const engine::Vec3 p = transform().position();
    transform().SetPosition({x, p.y, 0});
}
