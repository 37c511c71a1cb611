#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/IPointerClickHandler.h"

namespace engine {
class SkeletonGraphic;
class Text;
}  // namespace engine

// The opening comic: four pages, each an animation followed by a typed caption that a tap
// completes; two seconds after the last caption the hospital opens. It sits on a full-screen
// raycast target, so a tap anywhere on the comic reaches it.
class CgControl : public engine::Component, public engine::IPointerClickHandler {
  public:
    static constexpr float kCharsPerSecond = 12;
    static constexpr float kPauseSeconds = 2;
    static constexpr const char* kNextScene = "Game";

    engine::Ref<engine::SkeletonGraphic> skel_cg;
    engine::Ref<engine::Text> t_infor;
    std::vector<std::string> strs;
    int cgProgress = 0;
    bool isStartText = false;

    CgControl();

    // A tap on the comic: shows the whole caption being typed and moves on.
    void click();
    void OnPointerClick(engine::PointerEventData& eventData) override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void OnAnimationComplete(const std::string& animation);
    void NextPage();
    engine::Routine NextPageAfterPause();
    void SetCaption(const std::string& text);

    engine::Tween typing_;
    int listenerId_ = 0;
};
