/*
 * Runs one medicine job as a coroutine and shows its progress. MakingMedicine stores the desk,
 * measures the cover, sets the pictures and starts Working, which counts workingTime down frame by
 * frame and sizes the cover by the fraction left. When the time is up, Working reports to the
 * desk, returns the machine to idle and calls FlyGlass. The cover's size is shared state, so a new
 * job must start after Working has put it back to full height.
 */
#include "game/floor/WorkbenchControl.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteInfo.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeletal/SkeletonAnimation.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/config/DataManager.h"
#include "game/floor/AdornFields.h"
#include "game/floor/AdornZTControl.h"
#include "game/floor/GameManager.h"
#include "game/framework/GameRes.h"
#include "game/save/AdornBean.h"

REGISTER_COMPONENT(WorkbenchControl) {
    RegisterAdornFields(type);
    type.Field("drugGlass", &WorkbenchControl::drugGlass)
        .Field("sprite_glass", &WorkbenchControl::sprite_glass)
        .Field("sprite_glassShadow", &WorkbenchControl::sprite_glassShadow)
        .Field("sprite_fly", &WorkbenchControl::sprite_fly)
        .Field("fly_glass", &WorkbenchControl::fly_glass);
}

void WorkbenchControl::Start() {
    AdornControlBase::Start();
    if (drugGlass)
        drugGlass->SetActive(false);
    if (fly_glass)
        fly_glass->SetActive(false);
    // Read before SetCoverHeight first moves the cover, because its offsets are measured from this
    // position.
    if (sprite_glassShadow)
        coverHome_ = sprite_glassShadow->transform().localPosition();
}

std::string WorkbenchControl::LevelAnimation(const std::string& prefix) const {
    // selectId counts from 0 and the clip names from 1: a selectId of 2 gives the prefix followed
    // by 3.
    return prefix + std::to_string(adornBean().selectId + 1);
}

void WorkbenchControl::SetStatus(int groupId) {
    AdornControlBase::SetStatus(groupId);
    if (!started() || groupId != adornGroupID || !skeleton || !skeleton->IsValid())
        return;
    // The prefix found in the playing clip's name tells the state, which is then restarted with
    // the clip of the selected level. A running job keeps its remaining time, since Working is not
    // touched.
    const std::string current = skeleton->CurrentName(0);
    if (current.find(animationIdle) != std::string::npos)
        skeleton->SetAnimation(0, LevelAnimation(animationIdle), false);
    else if (current.find(animationMaking) != std::string::npos)
        skeleton->SetAnimation(0, LevelAnimation(animationMaking), true);
}

void WorkbenchControl::SetCoverHeight(float fraction) {
    if (!sprite_glassShadow)
        return;
    engine::SpriteRenderer& cover = *sprite_glassShadow;
    cover.size = {iconOringinSize.x, iconOringinSize.y * fraction};
    // The cover shrinks from the top: keep its bottom edge where it is, whatever the pivot of
    // the medicine picture it shows.
    const auto info = cover.info();
    const float pivotY = info != nullptr ? info->pivot.y : 0;
    engine::Transform& t = cover.transform();
    engine::Vec3 p = coverHome_;
    // With pivot 0.5, height 100, scale 1 and fraction 0.25 the cover is 25 high and moves down
    // 0.5 * 100 * 0.75 = 37.5. Its bottom edge is then 37.5 + 12.5 = 50 below home, the same as at
    // full height. A pivot of 0 needs no shift.
    p.y -= pivotY * iconOringinSize.y * t.localScale().y * (1 - fraction);
    t.SetLocalPosition(p);
}

void WorkbenchControl::MakingMedicine(const IllnessBean& illnessBean,
                                      engine::Ref<AdornZTControl> desk, float makeTime) {
    if (skeleton && skeleton->IsValid())
        skeleton->SetAnimation(0, LevelAnimation(animationMaking), true);
    adornZT = desk;
    isWorking = true;
    if (sprite_glassShadow) {
        // Must come before SetCoverHeight(0), which overwrites the size and would lose the full
        // height.
        iconOringinSize = sprite_glassShadow->size;
        SetCoverHeight(0);
    }
    const Illness* illness =
        DataManager::Instance().GetIllness(illnessBean.groupId, illnessBean.lv);
    if (illness != nullptr) {
        // GetSpriteYao throws when Aspect lies outside the medicine list. Catching it here lets
        // the job start all the same, with the earlier pictures left in place, so the desk still
        // gets its medicine.
        try {
            const std::string picture = GameRes::Instance().GetSpriteYao(illness->Aspect);
            for (const auto& renderer : {sprite_fly, sprite_glass, sprite_glassShadow}) {
                if (renderer)
                    renderer->SetSprite(picture);
            }
        } catch (const std::exception& e) {
            engine::Log::Error("drug machine " + GetGroupID() + ": medicine of illness " +
                               std::to_string(illnessBean.groupId) + ": " + e.what());
        }
    }
    StartCoroutine(Working(illnessBean, makeTime));
}

// Takes the bean by value: the coroutine keeps its own copy across frames, when the reference
// given to MakingMedicine may no longer be valid.
engine::Routine WorkbenchControl::Working(IllnessBean illnessBean, float makeTime) {
    if (drugGlass)
        drugGlass->SetActive(true);
    workingTime = makeTime;
    const float total = makeTime;
    co_await engine::WaitForEndOfFrame();
    while (true) {
        workingTime -= engine::Time::deltaTime();
        // With 4 seconds in total and 3 left, the cover stands at 0.75 of its height. The tests
        // prevent a division by zero and a negative height; a makeTime of zero ends the job on the
        // first pass.
        SetCoverHeight(total > 0 && workingTime > 0 ? workingTime / total : 0);
        if (workingTime <= 0)
            break;
        co_await engine::WaitForEndOfFrame();
    }
    // Back to full height, which the next MakingMedicine measures as the original size.
    SetCoverHeight(1);
    if (adornZT)
        adornZT->MakingDoneDrug(illnessBean);
    if (skeleton && skeleton->IsValid())
        skeleton->SetAnimation(0, LevelAnimation(animationIdle), false);
    isWorking = false;
    if (drugGlass)
        drugGlass->SetActive(false);
    SetCoverHeight(1);
    FlyGlass();
}

void WorkbenchControl::ResetFlyFade() {
    if (!fly_glass)
        return;
    if (drugGlass)
        fly_glass->transform().SetPosition(drugGlass->transform().position());
    fly_glass->SetActive(true);
    if (sprite_fly)
        sprite_fly->color = engine::Color::White();
}

void WorkbenchControl::FlyGlass() {
    if (!fly_glass)
        return;
    engine::Transform& fly = fly_glass->transform();
    // Ends a flight still running from the previous job before the glass is reset, or its move and
    // fade would go on changing the glass now being sent.
    engine::Tweens::Kill(fly);
    if (sprite_fly)
        engine::Tweens::Kill(sprite_fly.get());
    ResetFlyFade();
    GameManager* manager = GameManager::Instance.get();
    if (manager == nullptr || !manager->transf_flyGlassPos)
        return;
    engine::Ref<engine::GameObject> flyObject = fly_glass;
    engine::Ref<engine::GameObject> home = drugGlass;
    // The callback holds Refs instead of this, so it can tell whether the glass or its home was
    // destroyed during the flight.
    engine::Tween::Move(fly, manager->transf_flyGlassPos->transform().position(), kFlySeconds)
        .OnComplete([flyObject, home] {
            if (!flyObject)
                return;
            flyObject->SetActive(false);
            if (home)
                flyObject->transform().SetPosition(home->transform().position());
        });
    if (sprite_fly) {
        engine::Ref<engine::SpriteRenderer> r = sprite_fly;
        // The delay of 0.6 seconds plus the fade of 0.2 equals the flight's 0.8, so the glass
        // turns transparent just as it arrives.
        engine::Tween::Fade([r] { return r ? r->color : engine::Color{}; },
                            [r](engine::Color c) {
                                if (r)
                                    r->color = c;
                            },
                            0, kFlyFadeSeconds, sprite_fly.get())
            .SetDelay(kFlyFadeDelay);
    }
}
