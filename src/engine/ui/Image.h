#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/SpriteLookup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageType.h"

namespace engine {

class RectTransform;
struct SpriteInfo;

// A picture in a UI rectangle. Without a sprite it is a plain rectangle of its colour.
class Image : public Graphic {
  public:
    std::string sprite;  // resource path, e.g. "Textures/UI/Window/frame"
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool fillCenter = true;       // sliced: draw the middle part
    bool preserveAspect = false;  // simple and filled: keep the picture's proportions
    // Drawn around this rectangle instead of over it (the tutorial's dimming overlay).
    Ref<RectTransform> hole;

    void SetSprite(std::string path) { sprite = std::move(path); }
    void SetFillAmount(float amount);
    // The picture's size, pivot and slice border; null without a sprite or when unreadable.
    std::shared_ptr<const SpriteInfo> spriteInfo() const;
    // Gives the rectangle the picture's own size (reference pixels of its viewBox).
    void SetNativeSize();

    void Draw(const UiDrawContext& context) override;

  private:
    mutable SpriteLookup lookup_;  // drawing asks every frame
};

}  // namespace engine
