/*
 * Taps the opening comic and the publicity button, each at random intervals of its own. Next asks
 * Comic first and turns to Publicity when that has nothing to tap. Both set their next time only
 * when they return a tap, so a button that is missing or covered is tried again on the next turn.
 */
#include "game/debug/HudPolicy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/debug/BotRandom.h"
#include "game/debug/ScreenProbe.h"
#include "game/floor/GuestManager.h"
#include "game/floor/GuestQueue.h"
#include "game/tutorial/CgControl.h"
#include "game/ui/MenuButton.h"

namespace {

constexpr const char* kComicScene = "CG";

// Gives the first comic found under the scene's root objects, or null when the scene is not there
// or holds none.
CgControl* FindComic() {
    const engine::Scene* scene = engine::SceneManager::GetSceneByName(kComicScene);
    if (scene == nullptr)
        return nullptr;
    for (engine::GameObject* root : scene->GetRootGameObjects()) {
        if (CgControl* comic = root->GetComponentInChildren<CgControl>())
            return comic;
    }
    return nullptr;
}

}  // namespace

// Without a guest manager or a queue the answer is no, so publicity is not tapped before the floor
// is set up.
bool HudPolicy::WaitingQueueHasRoom() {
    const GuestManager* guests = GuestManager::Instance.get();
    return guests != nullptr && guests->guestQueue && !guests->guestQueue->IsQueueFull();
}

std::optional<TapTarget> HudPolicy::Comic(BotContext& context) {
    // The time is tested first, which saves searching the scene between taps.
    if (context.now < nextComic_)
        return std::nullopt;
    CgControl* comic = FindComic();
    if (comic == nullptr)
        return std::nullopt;
    const auto spot = ScreenProbe::UiSpot(comic->gameObject(), context.random);
    if (!spot)
        return std::nullopt;
    nextComic_ = context.now + context.random.Range(kComicMin, kComicMax);
    return TapTarget::Tap("comic", *spot);
}

std::optional<TapTarget> HudPolicy::Publicity(BotContext& context) {
    if (context.now < nextPublicity_ || !WaitingQueueHasRoom())
        return std::nullopt;
    MenuButton* button = MenuButton::Find(MenuButton::kPublicity);
    if (button == nullptr)
        return std::nullopt;
    const auto spot = ScreenProbe::UiSpot(button->gameObject(), context.random);
    if (!spot)
        return std::nullopt;
    // The pause is drawn anew for each tap, so the taps do not fall into a fixed beat.
    nextPublicity_ = context.now + context.random.Range(kPublicityMin, kPublicityMax);
    return TapTarget::Tap("publicity", *spot);
}

std::optional<TapTarget> HudPolicy::Next(BotContext& context) {
    if (auto comic = Comic(context))
        return comic;
    return Publicity(context);
}
