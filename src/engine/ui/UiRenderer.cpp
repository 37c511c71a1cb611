#include "engine/ui/UiRenderer.h"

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
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        if (!c->enabled())
            continue;
        if (auto* graphic = dynamic_cast<Graphic*>(c)) {
            if (!hideOwn)
                graphic->Draw(context);
        } else if (auto* figure = dynamic_cast<SkeletonGraphic*>(c); figure && figure->IsValid()) {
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
