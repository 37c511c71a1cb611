#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine {

class RectTransform;
struct UiDrawContext;

// Something the canvas draws in its object's rectangle: an image or a text. The pointer hits
// it inside its rectangle when raycastTarget is set. `grey` is the desaturated material the
// game uses for locked and unavailable things.
class Graphic : public Component {
  public:
    Color color;
    bool raycastTarget = true;
    bool grey = false;

    RectTransform* rectTransform() const;
    // The colour drawn with the widgets' tint and fade and the groups' alpha applied.
    Color DrawColor(float groupAlpha) const;
    // Widgets colour their graphic through these, leaving `color` to the game.
    void SetTint(Color tint) { tint_ = tint; }
    Color tint() const { return tint_; }
    void SetCrossFadeAlpha(float alpha) { fadeAlpha_ = alpha; }
    float crossFadeAlpha() const { return fadeAlpha_; }

    // Appends the graphic to the draw list.
    virtual void Draw(const UiDrawContext& context) = 0;
    // True when a point in the object's space catches the pointer.
    virtual bool HitTest(Vec2 local) const;

    void Awake() override;

  private:
    Color tint_ = Color::White();
    float fadeAlpha_ = 1;
};

}  // namespace engine
