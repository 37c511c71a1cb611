#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

class EventPenetrate;

// The guide's layer over the HUD: a dimming overlay that lets touches through only inside the
// highlight, the highlight itself, a pointing finger and the speech box with its typed line and
// continue marker. It only shows; the steps say what (GuideSteps).
class GuideLayer : public engine::Component {
  public:
    static constexpr float kCharsPerSecond = 10;
    static constexpr float kFadeSeconds = 0.2f;

    engine::Ref<engine::GameObject> view_guide;
    engine::Ref<EventPenetrate> eventPenetrate;
    engine::Ref<engine::RectTransform> mask_target;
    engine::Ref<engine::GameObject> i_talkBack;
    engine::Ref<engine::RectTransform> i_finger;
    engine::Ref<engine::GameObject> click_talk;
    engine::Ref<engine::RectTransform> view_talk;
    engine::Ref<engine::Text> t_talk;

    // A tap on the speech box (bound when the layer wakes).
    std::function<void()> onTalkTap;

    void Show(bool shown);
    bool shown() const;

    // Fades the overlay's alpha to `alpha` over 0.2 s.
    void SetEventPenetrateFade(float alpha);
    float overlayAlpha() const;

    // The highlight over a floor object (followed while it moves and the camera pans), over a
    // HUD element (its size taken too), or none: then the overlay catches every touch.
    void SetMaskPosition(engine::GameObject& target);
    void SetMaskUIPosition(engine::GameObject& target);
    void SetMaskNull();
    void SetMaskSize(engine::Vec2 size);
    // What the highlight is on (null with none, or once it is destroyed).
    engine::GameObject* maskTarget() const { return target_.get(); }
    bool hasMask() const { return hasMask_; }

    void ShowFinger(bool shown);
    void MirrorFinger(bool mirrored);
    void ShowContinue(bool shown);
    void ShowTalkBox(bool shown);
    bool talkBoxShown() const;
    // Where the speech box stands; moved just off the highlight when it would cover it.
    void SetBoxPosition(engine::Vec2 anchored);

    // Types `line` at 10 characters a second; the continue marker shows.
    void TypeTalk(const std::string& line);
    // Shows `line` at once.
    void SetTalk(const std::string& line);
    void ClearTalk();
    // The whole line is on screen (nothing is being typed).
    bool lineComplete() const;
    // Stops typing and shows the whole line.
    void CompleteLine();
    const std::string& line() const { return line_; }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void PlaceOnTarget();
    void SetHole(bool on);
    void SetText(const std::string& text);
    void KeepBoxOffHighlight();

    engine::Ref<engine::GameObject> target_;
    bool worldTarget_ = false;
    bool hasMask_ = false;
    engine::Vec2 continueRest_;
    engine::Vec2 boxAt_;
    bool boxAtRest_ = false;  // the talk box stands at boxAt_, where it was last put
    std::string line_;
    std::string shownText_;
    engine::Tween typing_;
    engine::Tween fade_;
};
