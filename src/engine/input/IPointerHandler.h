#pragma once

namespace engine {

// Implemented by components that answer the pointer on their object's BoxCollider2D:
//   class DropCoin : public Component, public IPointerHandler { void OnPointerUp() override; };
// Down: pressed over the collider. Up: the press that began on it ends, wherever it ends.
// Click: the press ends over the same collider (a tap), after Up; never when the UI took it.
class IPointerHandler {
  public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    virtual void OnPointerClick() {}
};

}  // namespace engine
