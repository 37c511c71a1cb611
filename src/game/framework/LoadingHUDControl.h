#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class AsyncOperation;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// The loading screen: loads the target scene in the background (the comic on the very first
// launch) while a percentage and a bar count up by whole percents, then lets it in.
class LoadingHUDControl : public engine::Component {
  public:
    static constexpr const char* kShowCgKey = "IsShowCG";
    static constexpr const char* kComicScene = "CG";
    static constexpr float kBarWidth = 880;

    // The live loading screen, if any.
    static inline engine::Ref<LoadingHUDControl> Instance;

    engine::Ref<engine::Text> t_progress;
    engine::Ref<engine::Image> i_progress;
    engine::Ref<engine::RectTransform> rect_progressRen;

    int toProgress = 0;
    int displayProgress = 0;
    std::shared_ptr<engine::AsyncOperation> async;
    // Heard on every display step with the new percentage (tips that follow the bar, tests).
    std::function<void(int percent)> onStep;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine Loading();
    void Show();
    // One display step: one percent more.
    void StepDisplay();
};
