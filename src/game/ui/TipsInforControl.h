#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

// One floating tip: fades in over 0.25 s, stays, fades out over 0.5 s from 1.5 s on and then
// removes itself. Each tip is its own copy, so tips shown close together overlap.
class TipsInforControl : public engine::Component {
  public:
    static constexpr float kFadeInSeconds = 0.25f;
    static constexpr float kFadeOutDelay = 1.5f;
    static constexpr float kFadeOutSeconds = 0.5f;

    engine::Ref<engine::CanvasGroup> cg;
    engine::Ref<engine::Text> t_infor;

    void SetInfor(const std::string& text);

    void Awake() override;
};
