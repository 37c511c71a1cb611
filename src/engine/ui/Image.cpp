/*
 * Turns an image's settings into a single-coloured mesh on the canvas draw list. Draw first drops
 * images that would not show, then builds vertices in the rectangle's local space through
 * ImageMesh or SpriteMesh, and last converts them to screen positions. The sprite path is resolved
 * through lookup_, which gives both the measurements and the texture. A hole takes precedence over
 * the image type, and a sliced image without a sprite falls back to a plain quad.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteMetrics.h"
#include "engine/ui/ImageMesh.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

REGISTER_COMPONENT(Image) {
    // The custom reader reports a missing picture while the field is being read; an empty path is
    // accepted. The numbers in the enum tables below must match the order in ImageType.h.
    type.Custom("sprite",
                [](Image& image, const Json& v, const FieldContext& ctx) {
                    image.sprite = fieldio::ReadString(v, ctx);
                    if (!image.sprite.empty() && !Resources::Exists(image.sprite))
                        ctx.Fail("no picture at '" + image.sprite + "'");
                })
        .Field("color", &Image::color)
        .Field("raycastTarget", &Image::raycastTarget)
        .Field("grey", &Image::grey)
        .Enum("imageType", &Image::type, {{"Simple", 0}, {"Sliced", 1}, {"Filled", 2}})
        .Enum("fillMethod", &Image::fillMethod,
              {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}})
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillCenter", &Image::fillCenter)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("hole", &Image::hole);
}

void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

std::shared_ptr<const SpriteInfo> Image::spriteInfo() const {
    return lookup_.Info(sprite);
}

void Image::SetNativeSize() {
    auto info = spriteInfo();
    RectTransform* rt = rectTransform();
    if (info == nullptr || rt == nullptr)
        return;
    rt->SetSize(info->size);
}

void Image::Draw(const UiDrawContext& context) {
    RectTransform* rt = rectTransform();
    if (rt == nullptr)
        return;
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0)
        return;
    if (!context.node.Overlaps(context.node.Bounds(r)))
        return;
    const Color c = DrawColor(context.node.alpha);
    if (c.a <= 0)
        return;
    // An empty path carries on with null info and draws plain colour; a path that gives no info
    // draws nothing.
    const std::shared_ptr<const SpriteInfo>& info = lookup_.Info(sprite);
    if (!sprite.empty() && info == nullptr)
        return;  // unreadable picture: logged by SpriteMetrics

    // Scratch kept for its storage: every image draws every frame.
    static std::vector<LocalVertex> local;
    static std::vector<uint32_t> indices;
    static std::vector<DrawVertex> screen;
    // The buffers are shared by all images and the mesh builders append, so the previous image's
    // data must go first.
    local.clear();
    indices.clear();
    // Done before the mesh is chosen, so a filled image measures its fill over the fitted picture.
    if (preserveAspect && info != nullptr && type != ImageType::Sliced)
        r = ImageMesh::FitAspect(r, info->size, rt->pivot());
    if (hole) {
        // The hole's bounds are in canvas space but the mesh is local. Mirroring can swap the
        // corners, hence min and abs: a.x = 80 and b.x = 30 give x 30, width 50.
        const Rect bounds = hole->canvasBounds();
        const Matrix2D toLocal = context.node.toCanvas.Inverse();
        const Vec2 a = toLocal.Apply({bounds.x, bounds.y});
        const Vec2 b = toLocal.Apply({bounds.x + bounds.width, bounds.y + bounds.height});
        const Rect holeRect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                            std::abs(b.y - a.y)};
        ImageMesh::Around(r, holeRect, local, indices);
    } else if (type == ImageType::Sliced && info != nullptr) {
        // Sliced meshes are built around the pivot; shift them onto the rectangle.
        const Vec2 pivot = rt->pivot();
        SpriteMesh::Sliced({r.width, r.height}, pivot, *info, 1, local, indices);
        const Vec2 offset{r.x + pivot.x * r.width, r.y + pivot.y * r.height};
        for (LocalVertex& v : local)
            v.position += offset;
        // Nine quads of four vertices make 36. With six indices per quad, the fifth occupies 24 to
        // 29; a mesh of another size is left whole.
        if (!fillCenter && local.size() == 36) {
            // The middle quad is the fifth of nine.
            indices.erase(indices.begin() + 24, indices.begin() + 30);
        }
    } else if (type == ImageType::Filled) {
        ImageMesh::Filled(r, fillMethod, fillAmount, fillOrigin, fillClockwise, local, indices);
    } else {
        ImageMesh::Quad(r, local, indices);
    }
    if (indices.empty())
        return;
    screen.clear();
    for (const LocalVertex& v : local)
        screen.push_back({context.ToScreen(v.position), v.uv, c});
    context.list.AddMesh(lookup_.Texture(sprite), screen, indices, grey);
}

}  // namespace engine
