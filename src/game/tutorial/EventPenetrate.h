#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ICanvasRaycastFilter.h"

namespace engine {
class Image;
}

// A raycast filter that lets touches through a hole: the object catches the pointer
// everywhere except over `target` (the tutorial overlay).
class EventPenetrate : public engine::Component, public engine::ICanvasRaycastFilter {
  public:
    engine::Ref<engine::Image> target;

    bool IsRaycastLocationValid(engine::Vec2 sp) const override;
};
