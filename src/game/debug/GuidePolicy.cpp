/*
 * Plays the running tutorial by answering either its speech box or its highlight. RunningGuide
 * decides for both Holding and Next whether there is a tutorial to play, so the turn can be held
 * while Next has nothing to tap. lastHighlight_ carries the highlight's box from one turn to the
 * next to tell when it has stopped moving.
 */
#include "game/debug/GuidePolicy.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycaster.h"
#include "game/debug/BotRandom.h"
#include "game/debug/ScreenProbe.h"
#include "game/tutorial/GuideLayer.h"
#include "game/tutorial/GuideSteps.h"

namespace {

GuideSteps* RunningGuide() {
    if (!GuideManager::isDoGuide)
        return nullptr;
    // The cast gives null for no manager and for one of another type; a guide without its layer
    // counts as not running too.
    auto* steps = dynamic_cast<GuideSteps*>(GuideManager::instance.get());
    return steps != nullptr && steps->guideLayer ? steps : nullptr;
}

// Exact comparison is meant here: the slightest difference between two turns counts as movement.
bool Same(const engine::Rect& a, const engine::Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

bool GuidePolicy::Holding() const {
    return RunningGuide() != nullptr;
}

std::optional<TapTarget> GuidePolicy::Next(BotContext& context) {
    GuideSteps* steps = RunningGuide();
    if (steps == nullptr)
        return std::nullopt;
    GuideLayer& layer = *steps->guideLayer;
    if (steps->canClick && layer.talkBoxShown()) {
        // Forgetting the box makes the next highlight prove again, over two turns, that it stands
        // still.
        lastHighlight_.reset();
        if (!layer.lineComplete())
            return std::nullopt;  // reading
        return ScreenProbe::UiTap(layer.i_talkBack.get(), "guide_talk", context.random);
    }
    if (!layer.hasMask() || !layer.mask_target) {
        lastHighlight_.reset();
        return std::nullopt;
    }
    const engine::Rect box = layer.mask_target->screenBounds();
    if (!lastHighlight_ || !Same(*lastHighlight_, box)) {
        lastHighlight_ = box;  // still moving: look again in a moment
        return std::nullopt;
    }
    // Anywhere in the middle of the highlight that the guide layer itself does not take.
    const engine::GameObject* guide = layer.view_guide.get();
    for (int attempt = 0; attempt < ScreenProbe::kTries; ++attempt) {
        // The first try is the exact centre, later ones fall between 30 and 70 percent of each
        // side. For a box at x = 100 with width 200 that is 200 first, then 160 to 240.
        const float fx = attempt == 0 ? 0.5f : static_cast<float>(context.random.Range(0.3, 0.7));
        const float fy = attempt == 0 ? 0.5f : static_cast<float>(context.random.Range(0.3, 0.7));
        const engine::Vec2 spot{box.x + box.width * fx, box.y + box.height * fy};
        if (!ScreenProbe::OnScreen(spot))
            continue;
        const engine::RaycastResult hit = engine::UiRaycaster::Raycast(spot);
        // Only a hit on the guide's own view rules a spot out. A spot with no UI under it is
        // accepted, since the target may be a floor object.
        if (hit && guide != nullptr && ScreenProbe::IsUnder(hit.gameObject, *guide))
            continue;
        return TapTarget::Tap("guide_point", spot);
    }
    return std::nullopt;
}
