/*
 * Keeps a highlight, a finger and a speech box in place on screen. The mask setters record a
 * target and switch the overlay's hole on or off; while it is on, LateUpdate puts the highlight
 * and finger on the target each frame, and only then moves the speech box clear of them. The
 * speech part is separate: TypeTalk, SetTalk and CompleteLine all write through SetText, and
 * lineComplete compares what was written with the wanted line.
 */
#include "game/tutorial/GuideLayer.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/floor/GameManager.h"
#include "game/tutorial/EventPenetrate.h"

REGISTER_COMPONENT(GuideLayer) {
    type.Field("view_guide", &GuideLayer::view_guide)
        .Field("eventPenetrate", &GuideLayer::eventPenetrate)
        .Field("mask_target", &GuideLayer::mask_target)
        .Field("i_talkBack", &GuideLayer::i_talkBack)
        .Field("i_finger", &GuideLayer::i_finger)
        .Field("click_talk", &GuideLayer::click_talk)
        .Field("view_talk", &GuideLayer::view_talk)
        .Field("t_talk", &GuideLayer::t_talk);
}

namespace {

engine::Image* OverlayImage(EventPenetrate* overlay) {
    return overlay != nullptr ? overlay->GetComponent<engine::Image>() : nullptr;
}

// The finger bobs a little towards what it points at, so the eye finds it.
constexpr float kBobPixels = 14;
constexpr double kBobPerSecond = 1.6;
// 0 to 1 and back, the same for the finger and the continue marker.
float Bob() {
    // The absolute sine repeats every 1 / 1.6 = 0.625 s and peaks halfway, at 0.3125 s. Unscaled
    // time keeps it moving while the game's time scale is zero.
    return static_cast<float>(
        std::abs(std::sin(engine::Time::unscaledTime() * kBobPerSecond * 3.14159265)));
}

// The fingertip rests a little below the middle of the target, so it does not cover it.
constexpr float kTipBelowCentre = 0.2f;
// Room between the speech box and a highlight it was moved off.
constexpr float kBoxGap = 24;

}  // namespace

void GuideLayer::Awake() {
    if (click_talk) {
        // Read once as the fixed base of the bobbing; adding the offset to the current position
        // each frame would make the marker drift away.
        if (auto* rect = click_talk->GetComponent<engine::RectTransform>())
            continueRest_ = rect->anchoredPosition();
    }
    if (i_talkBack) {
        if (auto* button = i_talkBack->GetComponent<engine::Button>()) {
            // onTalkTap is looked up at the tap, not here, so it may be set or replaced after the
            // layer wakes.
            button->onClick.AddListener([self = engine::Ref<GuideLayer>(this)] {
                if (self && self->onTalkTap)
                    self->onTalkTap();
            });
        }
    }
}

void GuideLayer::OnDestroy() {
    // The typing callback writes through a bare this, so it must not run once the layer is gone.
    typing_.Kill();
    fade_.Kill();
}

void GuideLayer::Show(bool shown) {
    if (view_guide)
        view_guide->SetActive(shown);
}

bool GuideLayer::shown() const {
    return view_guide && view_guide->activeInHierarchy();
}

void GuideLayer::SetEventPenetrateFade(float alpha) {
    // Two fades running together would both write the overlay's colour, so the earlier one ends
    // first.
    fade_.Kill();
    engine::Image* image = OverlayImage(eventPenetrate.get());
    if (image == nullptr)
        return;
    engine::Ref<engine::Image> overlay(image);
    fade_ = engine::Tween::Fade([overlay] { return overlay ? overlay->color : engine::Color{}; },
                                [overlay](engine::Color c) {
                                    if (overlay)
                                        overlay->color = c;
                                },
                                alpha, kFadeSeconds, image)
                .SetEase(engine::Ease::Linear);
}

float GuideLayer::overlayAlpha() const {
    const engine::Image* image = OverlayImage(eventPenetrate.get());
    return image != nullptr ? image->color.a : 0;
}

// Switches the drawn hole, the touch filter's target and the highlight object together. If they
// disagreed, the player would see a hole that blocks touches, or could touch through an overlay
// that looks closed.
void GuideLayer::SetHole(bool on) {
    engine::Image* overlay = OverlayImage(eventPenetrate.get());
    engine::Image* highlight = mask_target ? mask_target->GetComponent<engine::Image>() : nullptr;
    if (overlay != nullptr)
        overlay->hole = on ? mask_target : nullptr;
    if (eventPenetrate)
        eventPenetrate->target = on ? highlight : nullptr;
    if (mask_target)
        mask_target->gameObject().SetActive(on);
    hasMask_ = on;
}

// Leaves the highlight's size alone, so the size last set by SetMaskSize or taken from a HUD
// element still applies.
void GuideLayer::SetMaskPosition(engine::GameObject& target) {
    target_ = &target;
    worldTarget_ = true;
    SetHole(true);
    ShowFinger(true);
    PlaceOnTarget();
}

void GuideLayer::SetMaskUIPosition(engine::GameObject& target) {
    target_ = &target;
    worldTarget_ = false;
    // The size has to be set before PlaceOnTarget, which works out the finger's distance from it.
    if (auto* rect = target.GetComponent<engine::RectTransform>(); rect && mask_target)
        mask_target->SetSizeDelta(rect->size());
    SetHole(true);
    ShowFinger(true);
    PlaceOnTarget();
}

// Does not hide the finger; callers do that with ShowFinger.
void GuideLayer::SetMaskNull() {
    target_ = nullptr;
    SetHole(false);
}

void GuideLayer::SetMaskSize(engine::Vec2 size) {
    if (mask_target)
        mask_target->SetSizeDelta(size);
}

void GuideLayer::PlaceOnTarget() {
    engine::GameObject* target = target_.get();
    // Once the target is destroyed the highlight stays where it last stood, until a caller sets
    // another target or none.
    if (target == nullptr || !mask_target)
        return;
    engine::Canvas* canvas = mask_target->canvas();
    if (canvas == nullptr)
        return;
    engine::Vec2 at;
    if (worldTarget_) {
        // Through the hospital's camera to the screen, and from there into the HUD.
        engine::Camera* camera = GameManager::mCamera().get();
        if (camera == nullptr)
            camera = engine::Camera::main();
        if (camera == nullptr)
            return;
        engine::Vec2 world = target->transform().position().xy();
        // The collider's centre is preferred because an object's origin need not be in the middle
        // of its touchable area.
        if (const auto* box = target->GetComponent<engine::BoxCollider2D>())
            world = box->WorldBounds().Center();
        const engine::Vec3 screen = camera->WorldToScreenPoint({world.x, world.y, 0});
        at = canvas->ScreenToCanvas({screen.x, screen.y});
    } else {
        auto* rect = target->GetComponent<engine::RectTransform>();
        if (rect == nullptr)
            return;
        at = rect->canvasBounds().Center();
    }
    mask_target->SetCanvasPosition(at);
    if (i_finger) {
        const float below = mask_target->size().y * kTipBelowCentre;
        // With a highlight 200 high, the finger moves between 40 and 54 below its centre.
        i_finger->SetCanvasPosition({at.x, at.y - below - kBobPixels * Bob()});
    }
}

void GuideLayer::LateUpdate() {
    // Comes before KeepBoxOffHighlight, which would otherwise measure against last frame's
    // highlight.
    if (hasMask_)
        PlaceOnTarget();
    KeepBoxOffHighlight();
    if (click_talk && click_talk->activeInHierarchy()) {
        if (auto* rect = click_talk->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition(
                {continueRest_.x, continueRest_.y + kBobPixels * 0.5f * Bob()});
    }
}

void GuideLayer::ShowFinger(bool shown) {
    if (i_finger)
        i_finger->gameObject().SetActive(shown);
}

void GuideLayer::MirrorFinger(bool mirrored) {
    if (!i_finger)
        return;
    engine::Vec3 scale = i_finger->transform().localScale();
    // Taking the absolute value first makes repeated calls with the same argument harmless.
    scale.x = mirrored ? -std::abs(scale.x) : std::abs(scale.x);
    i_finger->transform().SetLocalScale(scale);
}

void GuideLayer::ShowContinue(bool shown) {
    if (click_talk)
        click_talk->SetActive(shown);
}

void GuideLayer::ShowTalkBox(bool shown) {
    if (i_talkBack)
        i_talkBack->SetActive(shown);
}

bool GuideLayer::talkBoxShown() const {
    return i_talkBack && i_talkBack->activeInHierarchy();
}

void GuideLayer::SetBoxPosition(engine::Vec2 anchored) {
    boxAt_ = anchored;
    // Makes the next KeepBoxOffHighlight check the new place even when no highlight is on.
    boxAtRest_ = false;
    if (view_talk)
        view_talk->SetAnchoredPosition(anchored);
}

void GuideLayer::KeepBoxOffHighlight() {
    if (!view_talk || !mask_target)
        return;
    const bool againstHighlight = hasMask_ && talkBoxShown();
    if (!againstHighlight && boxAtRest_)
        return;  // asked every frame: nothing to move
    engine::Vec2 at = boxAt_;
    if (againstHighlight) {
        // Where the box would stand, against where the highlight is.
        engine::Rect box = view_talk->canvasBounds();
        // The bounds are those of the box as it stands now, perhaps already shifted. Moving them
        // back to boxAt_ makes each frame decide from the same starting place; otherwise the box
        // would jump back and forth.
        const engine::Vec2 now = view_talk->anchoredPosition();
        box.x += boxAt_.x - now.x;
        box.y += boxAt_.y - now.y;
        const engine::Rect hole = mask_target->canvasBounds();
        if (box.Overlaps(hole)) {
            // Just above the highlight, or below it where the top of the screen leaves no room.
            float shift = hole.y + hole.height + kBoxGap - box.y;
            // Say the highlight spans 300 to 400, the box 350 to 550 and the parent is 600 high.
            // Going above needs a shift of 74 and would end at 624, so the box goes below with a
            // shift of -274 and spans 76 to 276.
            if (box.y + box.height + shift > view_talk->parentSize().y)
                shift = hole.y - kBoxGap - (box.y + box.height);
            at.y += shift;
        }
    }
    const engine::Vec2 now = view_talk->anchoredPosition();
    if (now.x != at.x || now.y != at.y)
        view_talk->SetAnchoredPosition(at);
    boxAtRest_ = !againstHighlight;  // then `at` is boxAt_
}

// Remembers the text even without a text component, so lineComplete still works.
void GuideLayer::SetText(const std::string& text) {
    shownText_ = text;
    if (t_talk)
        t_talk->SetText(text);
}

void GuideLayer::TypeTalk(const std::string& line) {
    line_ = line;
    SetText("");
    // An earlier line still being typed would go on writing over the new one.
    typing_.Kill();
    typing_ = engine::Tween::Type(
                  line, kCharsPerSecond, [this](const std::string& shown) { SetText(shown); }, this)
                  .SetEase(engine::Ease::Linear);
    ShowContinue(true);
    ShowTalkBox(true);
}

void GuideLayer::SetTalk(const std::string& line) {
    typing_.Kill();
    line_ = line;
    SetText(line);
    ShowTalkBox(true);
}

void GuideLayer::ClearTalk() {
    typing_.Kill();
    line_.clear();
    SetText("");
}

// True as well after ClearTalk, when both strings are empty.
bool GuideLayer::lineComplete() const {
    return shownText_ == line_;
}

void GuideLayer::CompleteLine() {
    // Stopped before the full line is set, or the next tween update would cut it short again.
    typing_.Kill();
    SetText(line_);
}
