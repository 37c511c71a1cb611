/*
 * Builds and runs the simulated video advert. Awake creates the whole screen in code; each Update
 * then adds real time, refreshes the countdown and, once the time is up, sends the reward message
 * if there is one to send and destroys the object. The countdown text and the end test use the
 * same small tolerance, so 0 is shown just when the advert ends.
 */
#include "game/platform/SimAdvertScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/LanguageMananger.h"
#include "game/platform/PlatformSdk.h"

namespace {
constexpr int kOverEverything = 900;  // above the game's canvases, below developer panels
constexpr engine::Color kCover{0.29f, 0.20f, 0.16f, 0.97f};  // ink
constexpr engine::Color kCream{1.0f, 0.965f, 0.89f, 1.0f};
constexpr engine::Color kSun{1.0f, 0.83f, 0.36f, 1.0f};

// Both anchors are the same point, so the size given is the size of the rectangle, not a margin
// around a stretched one.
engine::RectTransform* Place(engine::GameObject& object, engine::Vec2 anchor, engine::Vec2 at,
                             engine::Vec2 size) {
    auto* rect = object.AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(at);
    rect->SetSizeDelta(size);
    return rect;
}

engine::Text* AddText(engine::GameObject& parent, const char* name, engine::Vec2 at, float fontSize,
                      engine::Color color, const std::string& text) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    Place(*object, {0.5f, 0.5f}, at, {960, fontSize * 1.6f});
    auto* label = object->AddComponent<engine::Text>();
    label->fontSize = fontSize;
    label->color = color;
    label->raycastTarget = false;
    label->SetText(text);
    return label;
}
}  // namespace

// Rounds up, so 4.2 seconds left shows 5. The small subtraction absorbs float error: 3.00005 left
// shows 3 instead of jumping to 4. Below zero the time is clamped, and the result is 0.
int SimAdvertScreen::secondsShown() const {
    return static_cast<int>(std::ceil(std::max(0.0f, secondsLeft()) - 1e-4f));
}

void SimAdvertScreen::Awake() {
    Build();
}

void SimAdvertScreen::Update() {
    if (done_)
        return;
    // Unscaled time keeps the advert running while the game's own time is stopped.
    elapsed_ += engine::Time::unscaledDeltaTime();
    ShowCountdown();
    if (elapsed_ + 1e-4f < seconds)
        return;
    // Set before the message and Destroy, so a further Update on this object cannot send the
    // reward twice.
    done_ = true;
    if (rewarded)
        engine::Messages::Send(PlatformSdk::kBridgeObject, "OnFinishWatchVideo", placement);
    engine::Destroy(&gameObject());
}

// A plain screen of our own: it covers the game and catches every touch while it plays.
void SimAdvertScreen::Build() {
    gameObject().AddComponent<engine::Canvas>()->sortingOrder = kOverEverything;
    engine::GameObject* cover = engine::GameObject::Create("i_cover", &gameObject());
    auto* rect = cover->AddComponent<engine::RectTransform>();
    // Anchored to opposite corners with no extra size, the cover fills the canvas at any
    // resolution. The picture and labels turn raycastTarget off, which leaves touches to the
    // cover.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    cover->AddComponent<engine::Image>()->color = kCover;

    engine::GameObject* acorn = engine::GameObject::Create("i_acorn", cover);
    Place(*acorn, {0.5f, 0.5f}, {0, 260}, {220, 220});
    auto* picture = acorn->AddComponent<engine::Image>();
    picture->SetSprite("Textures/Catalogue/Currency/silver");
    picture->preserveAspect = true;
    picture->raycastTarget = false;

    AddText(*cover, "t_title", {0, 40}, 72, kCream, "模拟广告");
    AddText(*cover, "t_note", {0, -60}, 40, kCream, "测试用的广告，看完即可领取奖励");
    countdown_ = AddText(*cover, "t_countdown", {0, -220}, 96, kSun, "");
    // Needs countdown_ to be set already: ShowCountdown remembers the number even when there is no
    // label to write to. If seconds is changed after Awake, the next Update puts the text right.
    ShowCountdown();
}

void SimAdvertScreen::ShowCountdown() {
    const int now = secondsShown();
    // The text is rebuilt only when the whole second changes. shown_ starts at -1, which
    // secondsShown() never returns, so the first call always writes.
    if (now == shown_)
        return;
    shown_ = now;
    if (countdown_)
        countdown_->SetText(LanguageMananger::Tr("还剩 ") + std::to_string(now) +
                            LanguageMananger::Tr(" 秒"));
}
