#pragma once

namespace engine {

class Canvas;
class GameObject;
class Graphic;

// A raycast target under the pointer. The pointers are valid during the current frame only.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;

    explicit operator bool() const { return gameObject != nullptr; }
};

}  // namespace engine
