#include "engine/ui/UiRaycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiNodeState.h"

namespace engine {

struct UiRaycaster::Probe {
    Canvas* canvas;
    Vec2 screen;
    Vec2 canvasPoint;
};

std::vector<RaycastResult> UiRaycaster::RaycastAll(Vec2 screen) {
    std::vector<RaycastResult> all;
    std::vector<Canvas*> canvases = Canvas::ActiveCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        std::vector<RaycastResult> hits;
        RaycastCanvas(**it, screen, hits);
        all.insert(all.end(), hits.rbegin(), hits.rend());
    }
    return all;
}

RaycastResult UiRaycaster::Raycast(Vec2 screen) {
    std::vector<Canvas*> canvases = Canvas::ActiveCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        std::vector<RaycastResult> hits;
        RaycastCanvas(**it, screen, hits);
        if (!hits.empty())
            return hits.back();
    }
    return {};
}

void UiRaycaster::RaycastCanvas(Canvas& canvas, Vec2 screen, std::vector<RaycastResult>& hits) {
    const Probe probe{&canvas, screen, canvas.ScreenToCanvas(screen)};
    Visit(canvas.gameObject(), UiNodeState::Root(canvas), true, probe, hits);
}

void UiRaycaster::Visit(GameObject& object, UiNodeState state, bool filtersPass, const Probe& probe,
                        std::vector<RaycastResult>& hits) {
    // The cached lookups first: most objects have neither a filter nor a graphic.
    if (object.GetComponent<ICanvasRaycastFilter>() != nullptr) {
        for (const auto& c : object.components()) {
            const auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(c.get());
            if (filter != nullptr && c->enabled() && !filter->IsRaycastLocationValid(probe.screen))
                filtersPass = false;
        }
    }
    if (filtersPass && state.blocksRaycasts && object.GetComponent<Graphic>() != nullptr &&
        state.InsideClip(probe.canvasPoint)) {
        const Vec2 local = state.toCanvas.Inverse().Apply(probe.canvasPoint);
        for (const auto& c : object.components()) {
            auto* graphic = dynamic_cast<Graphic*>(c.get());
            if (graphic != nullptr && graphic->enabled() && graphic->raycastTarget &&
                graphic->HitTest(local)) {
                hits.push_back({&object, graphic, probe.canvas});
                break;
            }
        }
    }
    if (const auto* mask = object.GetComponent<RectMask2D>(); mask && mask->enabled()) {
        if (auto* rt = object.GetComponent<RectTransform>()) {
            state.ClipTo(*rt);
            if (!state.InsideClip(probe.canvasPoint))
                return;
        }
    }
    for (size_t i = 0; i < object.children().size(); ++i) {
        GameObject& child = *object.children()[i];
        if (child.activeSelf())
            Visit(child, state.Enter(child), filtersPass, probe, hits);
    }
}

}  // namespace engine
