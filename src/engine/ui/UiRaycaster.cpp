/*
 * Answers which graphics lie under a screen point, canvas by canvas. Targets decides how: it
 * returns a kept flat list, which Hits tests entry by entry, or null, in which case Visit walks
 * the tree with the point. Collect fills that list by the same walk, so a rule changed in Visit
 * must be changed in Collect and Hits too, or answers would depend on whether a list was kept.
 * Both ways yield hits in drawing order, which the callers read from the end for the topmost.
 */
#include "engine/ui/UiRaycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiNodeState.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// One raycast's point in both spaces: filters are asked with the screen point, while clips and hit
// tests start from the canvas point.
struct UiRaycaster::Probe {
    Canvas* canvas;
    Vec2 screen;
    Vec2 canvasPoint;
};

namespace {
const std::vector<Canvas*>& Canvases() {
    static const std::vector<Canvas*> none;
    UiSystem* ui = UiSystem::Find();
    return ui != nullptr ? ui->canvases() : none;
}

// Filters are few (a masked hole or two), so the cross-cast to their component is cheap here.
bool Enabled(const ICanvasRaycastFilter& filter) {
    // A filter that is not a Component counts as disabled and so blocks nothing.
    const auto* component = dynamic_cast<const Component*>(&filter);
    return component != nullptr && component->enabled();
}
}  // namespace

std::vector<RaycastResult> UiRaycaster::RaycastAll(Vec2 screen) {
    std::vector<RaycastResult> all;
    const std::vector<Canvas*> canvases = Canvases();
    std::vector<RaycastResult> hits;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        hits.clear();
        RaycastCanvas(**it, screen, hits);
        // Canvases are taken topmost first but their hits come topmost last, hence the reversal:
        // a1, a2 on the lower canvas and b1, b2 on the upper give b2, b1, a2, a1.
        all.insert(all.end(), hits.rbegin(), hits.rend());
    }
    return all;
}

RaycastResult UiRaycaster::Raycast(Vec2 screen) {
    const std::vector<Canvas*>& canvases = Canvases();
    std::vector<RaycastResult> hits;
    for (size_t i = canvases.size(); i-- > 0;) {
        Canvas& canvas = *canvases[i];
        const Probe probe{&canvas, screen, canvas.ScreenToCanvas(screen)};
        if (const UiRaycastCache* cache = Targets(canvas)) {
            RaycastResult hit;
            // Going backwards makes the first hit the topmost, so the rest need no test.
            for (size_t t = cache->targets.size(); t-- > 0;) {
                if (Hits(*cache, t, probe, hit))
                    return hit;
            }
            continue;
        }
        // The walk meets the topmost graphic last, so it has to finish before the last hit can be
        // taken. The list is still empty here, as a canvas with hits ends the loop.
        Visit(canvas.gameObject(), UiNodeState::Root(canvas), true, probe, hits);
        if (!hits.empty())
            return hits.back();
    }
    return {};
}

void UiRaycaster::RaycastCanvas(Canvas& canvas, Vec2 screen, std::vector<RaycastResult>& hits) {
    const Probe probe{&canvas, screen, canvas.ScreenToCanvas(screen)};
    if (const UiRaycastCache* cache = Targets(canvas)) {
        RaycastResult hit;
        for (size_t t = 0; t < cache->targets.size(); ++t) {
            if (Hits(*cache, t, probe, hit))
                hits.push_back(hit);
        }
        return;
    }
    Visit(canvas.gameObject(), UiNodeState::Root(canvas), true, probe, hits);
}

const UiRaycastCache* UiRaycaster::Targets(Canvas& canvas) {
    if (!canvas.layoutCurrent())
        return nullptr;
    UiRaycastCache& cache = canvas.raycastTargets_;
    // FlagsHold must stay last: it reads through pointers that are good only while the stamp check
    // before it holds.
    if (cache.builtAt != 0 && canvas.gameObject().layoutStamp() <= cache.builtAt &&
        canvas.size() == cache.canvasSize && cache.FlagsHold())
        return &cache;
    // The first miss only notes a stamp and lets the caller walk. If that stamp is 51 and the
    // layout stamp is still 50 at the next raycast, the list is built; had it risen to 60, the
    // miss would be noted afresh.
    if (cache.missedAt == 0 || canvas.gameObject().layoutStamp() > cache.missedAt) {
        cache.missedAt = GameObject::TakeStamp();
        return nullptr;
    }
    cache.missedAt = 0;
    cache.Clear();
    // Taken before the walk, so that a change stamped during it leaves the list stale.
    cache.builtAt = GameObject::TakeStamp();
    cache.canvasSize = canvas.size();
    // Root reads this group, and the loop in Collect watches only the groups of children, so its
    // flag is added here.
    if (const auto* group = canvas.GetComponent<CanvasGroup>(); group && group->enabled())
        cache.flags.push_back({&group->blocksRaycasts, group->blocksRaycasts});
    std::vector<const ICanvasRaycastFilter*> path;
    Collect(canvas.gameObject(), UiNodeState::Root(canvas), path, cache);
    return &cache;
}

// The walk of Visit without a point: what it would test is kept instead of tested.
void UiRaycaster::Collect(GameObject& object, UiNodeState state,
                          std::vector<const ICanvasRaycastFilter*>& path, UiRaycastCache& cache) {
    // The path is one stack shared by the whole walk. Cutting it back to this size at the end
    // keeps this object's filters from its siblings.
    const size_t pathSize = path.size();
    object.ForEachComponent<ICanvasRaycastFilter>([&](const ICanvasRaycastFilter* filter) {
        if (Enabled(*filter))
            path.push_back(filter);
    });
    // Graphics under a blocking-off group are not watched, but the group's own flag is, so turning
    // it back on rebuilds the list.
    if (state.blocksRaycasts && object.GetComponent<Graphic>() != nullptr) {
        const auto graphicsBegin = cache.graphics.size();
        object.ForEachComponent<Graphic>([&](Graphic* graphic) {
            // Noted even when false, since setting it later would add a graphic the list lacks.
            cache.flags.push_back({&graphic->raycastTarget, graphic->raycastTarget});
            if (graphic->enabled() && graphic->raycastTarget)
                cache.graphics.push_back(graphic);
        });
        // Objects with no usable graphic get no target. Each target's graphics start at the
        // previous one's end: two graphics, then one, give ends 2 and 3, and the second target
        // reads [2, 3).
        if (cache.graphics.size() > graphicsBegin) {
            const auto filtersBegin = static_cast<uint32_t>(cache.filters.size());
            cache.filters.insert(cache.filters.end(), path.begin(), path.end());
            cache.targets.push_back({&object, state.toCanvas.Inverse(), state.hasClip, state.clip,
                                     static_cast<uint32_t>(cache.graphics.size()), filtersBegin,
                                     static_cast<uint32_t>(cache.filters.size())});
        }
    }
    // The clip is narrowed after the target is stored, so a mask limits its children and not its
    // own graphics.
    if (const auto* mask = object.GetComponent<RectMask2D>(); mask && mask->enabled()) {
        if (auto* rt = object.GetComponent<RectTransform>())
            state.ClipTo(*rt);
    }
    for (size_t i = 0; i < object.children().size(); ++i) {
        GameObject& child = *object.children()[i];
        if (!child.activeSelf())
            continue;
        child.ForEachComponent<CanvasGroup>([&](const CanvasGroup* group) {
            if (group->enabled()) {
                cache.flags.push_back({&group->blocksRaycasts, group->blocksRaycasts});
                cache.flags.push_back({&group->ignoreParentGroups, group->ignoreParentGroups});
            }
        });
        Collect(child, state.Enter(child), path, cache);
    }
    path.resize(pathSize);
}

bool UiRaycaster::Hits(const UiRaycastCache& cache, size_t t, const Probe& probe,
                       RaycastResult& hit) {
    const UiRaycastCache::Target& target = cache.targets[t];
    if (target.hasClip && !target.clip.Contains(probe.canvasPoint))
        return false;
    for (uint32_t f = target.filtersBegin; f < target.filtersEnd; ++f) {
        if (!cache.filters[f]->IsRaycastLocationValid(probe.screen))
            return false;
    }
    const Vec2 local = target.toLocal.Apply(probe.canvasPoint);
    const uint32_t begin = t == 0 ? 0 : cache.targets[t - 1].graphicsEnd;
    for (uint32_t g = begin; g < target.graphicsEnd; ++g) {
        if (cache.graphics[g]->HitTest(local)) {
            // One hit per object is enough, as in Visit, so the remaining graphics are not tried.
            hit = {target.object, cache.graphics[g], probe.canvas};
            return true;
        }
    }
    return false;
}

void UiRaycaster::Visit(GameObject& object, UiNodeState state, bool filtersPass, const Probe& probe,
                        std::vector<RaycastResult>& hits) {
    // The verdict is kept in a by-value parameter, so it reaches everything below this object but
    // not its siblings.
    object.ForEachComponent<ICanvasRaycastFilter>([&](const ICanvasRaycastFilter* filter) {
        if (Enabled(*filter) && !filter->IsRaycastLocationValid(probe.screen))
            filtersPass = false;
    });
    // The plain checks come first, so the matrix is inverted only for objects that can still be
    // hit.
    if (filtersPass && state.blocksRaycasts && object.GetComponent<Graphic>() != nullptr &&
        state.InsideClip(probe.canvasPoint)) {
        const Vec2 local = state.toCanvas.Inverse().Apply(probe.canvasPoint);
        if (Graphic* graphic = object.FindComponent<Graphic>([&](const Graphic* g) {
                return g->enabled() && g->raycastTarget && g->HitTest(local);
            }))
            hits.push_back({&object, graphic, probe.canvas});
    }
    if (const auto* mask = object.GetComponent<RectMask2D>(); mask && mask->enabled()) {
        if (auto* rt = object.GetComponent<RectTransform>()) {
            state.ClipTo(*rt);
            // Clips only shrink further down, so a point outside this one cannot hit anything
            // below.
            if (!state.InsideClip(probe.canvasPoint))
                return;
        }
    }
    // The object's own hit was added before its children's, and siblings go in order, which keeps
    // the hits in drawing order.
    for (size_t i = 0; i < object.children().size(); ++i) {
        GameObject& child = *object.children()[i];
        if (child.activeSelf())
            Visit(child, state.Enter(child), filtersPass, probe, hits);
    }
}

}  // namespace engine
