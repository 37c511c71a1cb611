/*
 * Plays named clips that scale an object and fade its canvas group. Play copies the chosen clip
 * into current_ and starts the single tween, which moves progress_ from 0 to 1 and hands each step
 * to Apply. Awake has to come before the first Play, because it records the authored scale and
 * adds the stock clips the scene did not define.
 */
#include "engine/ui/UiAnimation.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {
// ReadClip casts these numbers straight to Ease, so they must match the values of that enum.
const std::vector<std::pair<std::string, int>> kEases = {
    {"Linear", 0},     {"InQuad", 1},     {"OutQuad", 2},    {"InOutQuad", 3}, {"InCubic", 4},
    {"OutCubic", 5},   {"InOutCubic", 6}, {"InQuart", 7},    {"OutQuart", 8},  {"InOutQuart", 9},
    {"InSine", 10},    {"OutSine", 11},   {"InOutSine", 12}, {"InExpo", 13},   {"OutExpo", 14},
    {"InOutExpo", 15}, {"InBack", 16},    {"OutBack", 17},   {"OutBounce", 18}};

float Number(const Json& clip, const char* key, float fallback, const FieldContext& ctx) {
    return clip.contains(key) ? fieldio::ReadFloat(clip[key], ctx) : fallback;
}

// Accepts a bare stock name or an object. An object named after a stock clip starts from that
// clip's values, so "UI Show" with only a duration of 0.5 still scales from 0.8 to 1 with OutBack.
// Other names start from the struct's defaults.
UiAnimationClip ReadClip(const Json& v, const FieldContext& ctx) {
    if (v.is_string()) {
        const std::string name = v.get<std::string>();
        if (name == "UI Show")
            return UiAnimationClip::Show();
        if (name == "UI Close")
            return UiAnimationClip::Close();
        ctx.Fail("unknown clip \"" + name + "\" (give its values as an object)");
    }
    if (!v.is_object() || !v.contains("name"))
        ctx.Fail("a clip needs a \"name\"");
    UiAnimationClip clip;
    clip.name = fieldio::ReadString(v["name"], ctx);
    if (clip.name == "UI Show")
        clip = UiAnimationClip::Show();
    else if (clip.name == "UI Close")
        clip = UiAnimationClip::Close();
    clip.duration = Number(v, "duration", clip.duration, ctx);
    clip.scaleFrom = Number(v, "scaleFrom", clip.scaleFrom, ctx);
    clip.scaleTo = Number(v, "scaleTo", clip.scaleTo, ctx);
    clip.alphaFrom = Number(v, "alphaFrom", clip.alphaFrom, ctx);
    clip.alphaTo = Number(v, "alphaTo", clip.alphaTo, ctx);
    if (v.contains("ease"))
        clip.ease = static_cast<Ease>(fieldio::ReadEnum(v["ease"], ctx, kEases));
    if (clip.duration < 0)
        ctx.Fail("clip \"" + clip.name + "\" has a negative duration");
    return clip;
}
}  // namespace

REGISTER_COMPONENT(UiAnimation) {
    type.Custom("clips",
                [](UiAnimation& a, const Json& v, const FieldContext& ctx) {
                    const size_t n = fieldio::ArraySize(v, ctx);
                    a.clips.clear();
                    for (size_t i = 0; i < n; ++i)
                        a.clips.push_back(ReadClip(v[i], fieldio::Item(ctx, i)));
                })
        .Field("playOnEnable", &UiAnimation::playOnEnable);
}

// The first match wins if names repeat. The pointer leads into `clips`, so adding or removing
// clips can invalidate it.
const UiAnimationClip* UiAnimation::FindClip(const std::string& name) const {
    for (const UiAnimationClip& clip : clips) {
        if (clip.name == name)
            return &clip;
    }
    return nullptr;
}

void UiAnimation::Awake() {
    // Each step multiplies this stored scale rather than the current one, so repeated plays do not
    // build up.
    baseScale_ = transform().localScale();
    if (FindClip("UI Show") == nullptr)
        clips.push_back(UiAnimationClip::Show());
    if (FindClip("UI Close") == nullptr)
        clips.push_back(UiAnimationClip::Close());
}

void UiAnimation::OnEnable() {
    if (!playOnEnable.empty())
        Play(playOnEnable);
}

bool UiAnimation::Play(const std::string& name) {
    const UiAnimationClip* clip = FindClip(name);
    // An unknown name returns before the Kill, so a running clip carries on.
    if (clip == nullptr)
        return false;
    tween_.Kill();
    // A copy, so changing `clips` during play does not disturb the running clip.
    current_ = *clip;
    progress_ = 0;
    // Shows the starting values now instead of at the tween's first step.
    Apply(0);
    // Without a duration the clip jumps to its end and needs no tween.
    if (current_.duration <= 0) {
        Apply(1);
        return true;
    }
    tween_ = Tween::To([this] { return progress_; },
                       [this](float p) {
                           progress_ = p;
                           Apply(p);
                       },
                       1.0f, current_.duration, this)
                 .SetEase(current_.ease)
                 .SetUnscaled();
    return true;
}

void UiAnimation::Stop() {
    // Scale and alpha stay where the clip had brought them.
    tween_.Kill();
}

bool UiAnimation::IsPlaying(const std::string& name) const {
    // current_ keeps its name after the clip ends, so the tween has to be checked as well.
    return current_.name == name && tween_.IsActive();
}

bool UiAnimation::isPlaying() const {
    return tween_.IsActive();
}

void UiAnimation::Apply(float p) {
    // An ease such as OutBack takes p past 1 for a while: at p = 1.1 a scale from 0.8 to 1 reaches
    // 1.02, while the alpha is clamped below.
    const float s = current_.scaleFrom + (current_.scaleTo - current_.scaleFrom) * p;
    transform().SetLocalScale({baseScale_.x * s, baseScale_.y * s, baseScale_.z});
    // A clip that stays opaque does not add a group, but an existing one is still written, which
    // brings back an alpha left at 0 by "UI Close".
    if (current_.alphaFrom == 1 && current_.alphaTo == 1 && GetComponent<CanvasGroup>() == nullptr)
        return;
    CanvasGroup* group = GetComponent<CanvasGroup>();
    if (group == nullptr)
        group = gameObject().AddComponent<CanvasGroup>();
    const float a = current_.alphaFrom + (current_.alphaTo - current_.alphaFrom) * p;
    group->alpha = std::clamp(a, 0.0f, 1.0f);
}

}  // namespace engine
