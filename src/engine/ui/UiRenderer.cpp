#include "engine/ui/UiRenderer.h"

#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/skeletal/SkeletonGraphic.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiNodeState.h"

namespace engine {

struct UiRenderer::Frame {
    DrawList& list;
    float scale;
    float screenHeight;
    Matrix2D worldToCanvas;  // UI figures are posed in world space
};

namespace {

// A component of a node that draws: a graphic or a UI figure.
struct Drawable {
    Component* component;
    Graphic* graphic;
    SkeletonGraphic* figure;
};

struct NodeDrawables {
    uint64_t builtAt = 0;
    std::vector<Drawable> list;
};

// The drawing components of `object` in component order. Every node draws every frame, and a
// cast per component would cost more than the drawing: the list is made again only when the
// object's structure stamp rose (components came or went).
const std::vector<Drawable>& DrawablesOf(const GameObject& object) {
    static const std::vector<Drawable> kNone;
    // The cached lookups answer at once for the many nodes that only hold others.
    if (object.GetComponent<Graphic>() == nullptr &&
        object.GetComponent<SkeletonGraphic>() == nullptr)
        return kNone;
    static std::unordered_map<const GameObject*, NodeDrawables> nodes;
    // An object at the address of a destroyed one has had its components attached since, so
    // its stamp is above what was kept for the old one; the map is cleared when it grows.
    if (nodes.size() > 4096)
        nodes.clear();
    NodeDrawables& node = nodes[&object];
    if (node.builtAt != 0 && object.structureStamp() <= node.builtAt)
        return node.list;
    node.builtAt = GameObject::TakeStamp();
    node.list.clear();
    for (const auto& c : object.components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(c.get()))
            node.list.push_back({c.get(), graphic, nullptr});
        else if (auto* figure = dynamic_cast<SkeletonGraphic*>(c.get()))
            node.list.push_back({c.get(), nullptr, figure});
    }
    return node.list;
}

}  // namespace

void UiRenderer::Draw(Canvas& canvas, DrawList& list) {
    const Vec2 half = canvas.size() * 0.5f;
    const Matrix2D worldToCanvas =
        Matrix2D::TRS(half, 0, {1, 1}) * canvas.transform().LocalToWorld().Inverse();
    const Frame frame{list, canvas.scaleFactor(), static_cast<float>(Screen::height()),
                      worldToCanvas};
    Visit(canvas.gameObject(), UiNodeState::Root(canvas), frame);
}

void UiRenderer::Visit(GameObject& object, UiNodeState state, const Frame& frame) {
    if (state.alpha <= 0)
        return;
    const UiDrawContext context{frame.list, state, frame.scale, frame.screenHeight};
    const auto* mask = object.GetComponent<RectMask2D>();
    if (mask != nullptr && !mask->enabled())
        mask = nullptr;
    const auto* graphicMask = dynamic_cast<const Mask*>(mask);
    const bool hideOwn = graphicMask != nullptr && !graphicMask->showMaskGraphic;
    for (const Drawable& drawable : DrawablesOf(object)) {
        if (!drawable.component->enabled())
            continue;
        if (Graphic* graphic = drawable.graphic) {
            if (!hideOwn)
                graphic->Draw(context);
        } else if (SkeletonGraphic* figure = drawable.figure; figure->IsValid()) {
            const Color tint = figure->color;
            figure->color.a *= state.alpha;
            const Matrix2D toCanvas = frame.worldToCanvas;
            const float s = frame.scale;
            const float h = frame.screenHeight;
            figure->AppendTo(frame.list, [toCanvas, s, h](Vec2 world) {
                const Vec2 p = toCanvas.Apply(world);
                return Vec2{p.x * s, h - p.y * s};
            });
            figure->color = tint;
        }
    }
    RectTransform* rt = mask != nullptr ? object.GetComponent<RectTransform>() : nullptr;
    if (rt != nullptr) {
        state.ClipTo(*rt);
        frame.list.PushClip(context.ToScreenRect(state.clip));
    }
    for (size_t i = 0; i < object.children().size(); ++i) {
        GameObject& child = *object.children()[i];
        if (child.activeSelf())
            Visit(child, state.Enter(child), frame);
    }
    if (rt != nullptr)
        frame.list.PopClip();
}

}  // namespace engine
