/*
 * Rebuilds a draw list by clearing it, adding the world as the main camera sees it, then running
 * the overlays on top. World items come from the cache already in draw order, and BuildWorld keeps
 * that order while wrapping stretches of them in clips for the active mask. Sprites, texts and
 * figures each have their own way into the list, all sharing one world-to-screen view per build.
 * Overlays live in a process-wide list sorted by order, independent of any engine or draw list.
 */
#include "engine/render/RenderPass.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/ReferenceCanvas.h"
#include "engine/render/SpriteInfo.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteScreenMesh.h"
#include "engine/render/TextMesh.h"
#include "engine/render/WorldDrawCache.h"
#include "engine/render/WorldToScreen.h"
#include "engine/skeletal/SkeletonAnimation.h"

namespace engine {

namespace {

struct OverlayEntry {
    int id;
    int order;
    RenderPass::Overlay draw;
};

// The local static is constructed on first use, so overlays can be added even during static
// initialisation.
std::vector<OverlayEntry>& Overlays() {
    static std::vector<OverlayEntry> overlays;
    return overlays;
}

using WorldItem = WorldDrawCache::Item;

bool OnScreen(const SpriteScreenMesh& mesh) {
    // Bounds that merely touch a screen edge count as visible.
    return mesh.max.x >= 0 && mesh.min.x <= Screen::width() && mesh.max.y >= 0 &&
           mesh.min.y <= Screen::height();
}

void DrawSprite(DrawList& list, const SpriteRenderer& r, const WorldToScreen& view) {
    const SpriteScreenMesh* mesh = r.ScreenMesh(view);
    if (mesh != nullptr && !mesh->vertices.empty() && OnScreen(*mesh))
        list.AddMesh(mesh->texture, mesh->vertices, mesh->indices, r.grey);
}

void DrawText(DrawList& list, const TextMesh& t, const WorldToScreen& view) {
    const Vec3 p = t.transform().position();
    const Vec3 scale = t.transform().lossyScale();
    // Absolute scales keep the box and font size positive when an object is mirrored by a negative
    // scale.
    const Vec2 size{t.boxSize.x * std::abs(scale.x), t.boxSize.y * std::abs(scale.y)};
    // The font size is in reference pixels: 32 at scale 1 with a view of 50 pixels per unit gives
    // 32 * 50 / 100 = 16 screen pixels.
    const float fontSize =
        t.fontSize * std::abs(scale.y) * view.pixelsPerUnit / ReferenceCanvas::kPixelsPerUnit;
    // Written as a negation so that NaN is dropped too. It has to come before AddText, which
    // appends the item at once.
    if (!(fontSize >= 1))
        return;
    TextRun& run = list.AddText();
    run.text = t.text;
    run.fontSize = fontSize;
    run.color = t.color;
    run.box = view.ApplyRect({p.x - size.x / 2, p.y - size.y / 2, size.x, size.y});
    run.align = t.alignment;
    run.wrap = t.wrap;
    run.rich = t.rich;
    run.lineSpacing = t.lineSpacing;
}

// The parts of the screen around `hole`, as up to four clip rectangles.
std::vector<Rect> Around(const Rect& hole) {
    // The top and bottom strips span the full width and the side strips only the hole's height, so
    // no two overlap. On a 1080 x 1920 screen, a hole at 100, 200 sized 300 x 400 leaves strips of
    // 1080 x 200, 1080 x 1320, 100 x 400 and 680 x 400. Clamping makes a hole wholly off screen
    // leave one strip that covers everything.
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    const float left = std::clamp(hole.x, 0.0f, w);
    const float right = std::clamp(hole.x + hole.width, 0.0f, w);
    const float top = std::clamp(hole.y, 0.0f, h);
    const float bottom = std::clamp(hole.y + hole.height, 0.0f, h);
    std::vector<Rect> out;
    if (top > 0)
        out.push_back({0, 0, w, top});
    if (bottom < h)
        out.push_back({0, bottom, w, h - bottom});
    if (left > 0 && bottom > top)
        out.push_back({0, top, left, bottom - top});
    if (right < w && bottom > top)
        out.push_back({right, top, w - right, bottom - top});
    return out;
}

}  // namespace

int RenderPass::Attach(Engine& engine) {
    // The handler's capture owns the cache, which therefore persists from frame to frame and lives
    // as long as the handler does.
    auto cache = std::make_shared<WorldDrawCache>();
    return engine.AddPhaseHandler(Engine::Phase::Render,
                                  [cache] { Build(DrawList::Current(), *cache); });
}

void RenderPass::Build(DrawList& list) {
    WorldDrawCache fresh;
    Build(list, fresh);
}

void RenderPass::Build(DrawList& list, WorldDrawCache& cache) {
    list.Clear();
    BuildWorld(list, cache);
    // Copy: an overlay may add or remove overlays.
    std::vector<OverlayEntry> overlays = Overlays();
    for (const OverlayEntry& entry : overlays)
        entry.draw(list);
}

void RenderPass::BuildWorld(DrawList& list, WorldDrawCache& cache) {
    Camera* camera = Camera::main();
    // Without a camera the list keeps the black set by Clear, and Build still runs the overlays.
    if (camera == nullptr)
        return;
    list.SetClearColor(camera->backgroundColor);
    const std::vector<WorldItem>& items = cache.Collect();

    const WorldToScreen view = WorldToScreen::Of(*camera);
    const WorldToScreen* viewPtr = &view;
    SpriteMask* mask = SpriteMask::active();
    const Rect maskRect = mask != nullptr ? view.ApplyRect(mask->bounds()) : Rect{};
    auto draw = [&](const WorldItem& item) {
        if (item.sprite != nullptr) {
            DrawSprite(list, *item.sprite, view);
        } else if (item.text != nullptr) {
            DrawText(list, *item.text, view);
        } else if (item.figure != nullptr) {
            item.figure->AppendTo(list, [viewPtr](Vec2 w) { return viewPtr->Apply(w); });
        }
    };

    // Neighbours with the same mask interaction share their clips.
    size_t i = 0;
    while (i < items.size()) {
        // Only adjacent items are grouped, because gathering equal ones from further apart would
        // change the draw order. Interactions None, None, Inside, None make three groups.
        size_t end = i + 1;
        while (end < items.size() && items[end].mask == items[i].mask)
            ++end;
        switch (items[i].mask) {
            case SpriteMaskInteraction::None:
                for (size_t k = i; k < end; ++k)
                    draw(items[k]);
                break;
            case SpriteMaskInteraction::VisibleInsideMask:
                // With no active mask there is no inside, so the group is not drawn at all.
                if (mask != nullptr) {
                    list.PushClip(maskRect);
                    for (size_t k = i; k < end; ++k)
                        draw(items[k]);
                    list.PopClip();
                }
                break;
            case SpriteMaskInteraction::VisibleOutsideMask:
                // With no active mask everything is outside, so the group is drawn once,
                // unclipped.
                if (mask == nullptr) {
                    for (size_t k = i; k < end; ++k)
                        draw(items[k]);
                    break;
                }
                // The whole group is emitted again for each strip. As the strips are disjoint, no
                // pixel gets the same item twice, which would show on translucent art.
                for (const Rect& part : Around(maskRect)) {
                    list.PushClip(part);
                    for (size_t k = i; k < end; ++k)
                        draw(items[k]);
                    list.PopClip();
                }
                break;
        }
        i = end;
    }
}

int RenderPass::AddOverlay(int order, Overlay overlay) {
    static int nextId = 1;
    auto& overlays = Overlays();
    // Ids start at 1 and are not reused after removal, so a stale id cannot remove a newer
    // overlay.
    const int id = nextId++;
    // After every entry of the same or a lower order: equal orders keep their adding order.
    auto at = std::upper_bound(overlays.begin(), overlays.end(), order,
                               [](int o, const OverlayEntry& e) { return o < e.order; });
    overlays.insert(at, {id, order, std::move(overlay)});
    return id;
}

void RenderPass::RemoveOverlay(int id) {
    // An unknown id removes nothing. Build iterates over a copy, so an overlay removed by another
    // one during the pass may still be called in that pass; what it captures must stay valid until
    // then.
    std::erase_if(Overlays(), [id](const OverlayEntry& e) { return e.id == id; });
}

}  // namespace engine
