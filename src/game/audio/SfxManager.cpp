/*
 * Shows two skeletal effects, one switched on and off by ShowXuanChuan, the other played once at a
 * facility after a delay. Both objects start hidden, are activated before their animation is set,
 * and are hidden again by the completion callback in PlayOnceThenHide.
 */
#include "game/audio/SfxManager.h"

#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/skeletal/SkeletonAnimation.h"
#include "engine/skeletal/TrackEntry.h"

REGISTER_COMPONENT(SfxManager) {
    type.Field("skel_xuanchuan", &SfxManager::skel_xuanchuan)
        .Field("skel_upgradeAdorn", &SfxManager::skel_upgradeAdorn);
}

namespace {

// Plays `name` once and hides the effect's object when it completes.
void PlayOnceThenHide(engine::SkeletonAnimation& effect, const char* name) {
    if (!effect.IsValid())
        return;
    auto entry = effect.SetAnimation(0, name, false);
    // The callback holds a Ref rather than the effect itself, so it can tell when the object is
    // gone by the time the animation ends.
    engine::Ref<engine::GameObject> object(&effect.gameObject());
    entry->onComplete = [object](engine::TrackEntry&) {
        if (object)
            object->SetActive(false);
    };
}

}  // namespace

void SfxManager::Awake() {
    Instance = this;
}

void SfxManager::OnDestroy() {
    // A newer manager may have taken Instance already; it is then left alone.
    if (Instance.get() == this)
        Instance = nullptr;
}

void SfxManager::Start() {
    if (skel_xuanchuan)
        skel_xuanchuan->gameObject().SetActive(false);
    if (skel_upgradeAdorn)
        skel_upgradeAdorn->gameObject().SetActive(false);
}

void SfxManager::ShowXuanChuan(bool isShow) {
    if (!skel_xuanchuan)
        return;
    engine::SkeletonAnimation& effect = *skel_xuanchuan;
    if (isShow) {
        effect.gameObject().SetActive(true);
        if (!effect.IsValid())
            return;
        effect.SetAnimation(0, "chuxian", false);
        // Queued behind the first animation on the same track, then loops until the effect is
        // switched off.
        effect.AddAnimation(0, "xuanchuan", true, 0);
    } else if (effect.gameObject().activeSelf()) {
        PlayOnceThenHide(effect, "xiaoshi");
    }
}

void SfxManager::ShowUpgradeAdorn(engine::GameObject& adorn) {
    StartCoroutine(UpgradeAt(engine::Ref<engine::GameObject>(&adorn)));
}

// The Ref is passed by value so that the coroutine keeps its own copy across the wait.
engine::Routine SfxManager::UpgradeAt(engine::Ref<engine::GameObject> adorn) {
    co_await engine::WaitForSeconds(kUpgradeDelay);
    // Tested after the wait, since the facility or the effect may have been destroyed meanwhile.
    if (!adorn || !skel_upgradeAdorn)
        co_return;
    engine::SkeletonAnimation& effect = *skel_upgradeAdorn;
    // Moved before it is activated, so it does not appear at its previous place.
    effect.transform().SetPosition(adorn->transform().position());
    effect.gameObject().SetActive(true);
    PlayOnceThenHide(effect, "animation");
}
