/*
 * Registers the sprite component's scene fields and turns a sprite into sizes, a world box and a
 * screen mesh. Picture data comes through info(), and the methods that use it handle a null
 * result. ScreenMesh keeps one mesh per renderer with a copy of its inputs and rebuilds it only
 * when one of them differs, going from local quads through flip and object transform to the view.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cstring>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/ReferenceCanvas.h"
#include "engine/render/SpriteInfo.h"
#include "engine/render/SpriteMesh.h"
#include "engine/render/SpriteScreenMesh.h"
#include "engine/render/TransformedBox.h"

namespace engine {

REGISTER_COMPONENT(SpriteRenderer) {
    type.Custom("sprite",
                [](SpriteRenderer& r, const Json& v, const FieldContext& ctx) {
                    r.sprite = fieldio::ReadString(v, ctx);
                    // An empty path is allowed and means no picture; only a named but missing one
                    // is reported.
                    if (!r.sprite.empty() && !Resources::Exists(r.sprite))
                        ctx.Fail("no picture at '" + r.sprite + "'");
                })
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("sortByY", &SpriteRenderer::sortByY)
        .Enum("drawMode", &SpriteRenderer::drawMode, {{"Simple", 0}, {"Sliced", 1}})
        .Field("size", &SpriteRenderer::size)
        .Enum("maskInteraction", &SpriteRenderer::maskInteraction,
              {{"None", 0}, {"VisibleInsideMask", 1}, {"VisibleOutsideMask", 2}})
        .Field("grey", &SpriteRenderer::grey);
}

// Defined here because the mesh's unique_ptr needs the complete SpriteScreenMesh type to destroy
// it.
SpriteRenderer::SpriteRenderer() = default;
SpriteRenderer::~SpriteRenderer() = default;

std::shared_ptr<const SpriteInfo> SpriteRenderer::info() const {
    return lookup_.Info(sprite);
}

Vec2 SpriteRenderer::spriteSize() const {
    auto i = info();
    return i ? i->size / ReferenceCanvas::kPixelsPerUnit : Vec2{};
}

Vec2 SpriteRenderer::drawSize() const {
    return drawMode == SpriteDrawMode::Sliced ? size : spriteSize();
}

Rect SpriteRenderer::bounds() const {
    auto i = info();
    // Without a picture the box shrinks to a point at the object's position.
    if (!i)
        return {transform().position().x, transform().position().y, 0, 0};
    const Vec2 s = drawSize();
    // The pivot is a fraction of the size: 0.5 of a width of 2 puts the left edge at -1.
    const Vec2 min{-i->pivot.x * s.x, -i->pivot.y * s.y};
    return TransformedBox(transform().LocalToWorld(), min, s);
}

namespace {

// Bit for bit: a value that merely compares equal (0 and -0) may still draw differently.
template <class T>
bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

const SpriteScreenMesh* SpriteRenderer::ScreenMesh(const WorldToScreen& view) const {
    const std::shared_ptr<const SpriteInfo>& i = info();
    if (!i)
        return nullptr;
    if (!mesh_)
        mesh_ = std::make_unique<SpriteScreenMesh>();
    SpriteScreenMesh& mesh = *mesh_;
    mesh.texture = lookup_.texture();  // looked up with the info just now
    const Matrix2D m = transform().LocalToWorld();
    // The mesh holds a shared pointer to its info, so no new info can take the same address and
    // pass for the old one. Grey, sorting and mask settings do not alter the vertices and are left
    // out.
    if (mesh.info == i && Same(mesh.world, m) &&
        Same(mesh.view.pixelsPerUnit, view.pixelsPerUnit) && Same(mesh.view.centre, view.centre) &&
        Same(mesh.view.screenCentre, view.screenCentre) && Same(mesh.color, color) &&
        Same(mesh.size, size) && mesh.drawMode == drawMode && mesh.flipX == flipX &&
        mesh.flipY == flipY)
        return &mesh;

    static std::vector<LocalVertex> local;  // scratch, kept for its storage
    local.clear();
    mesh.indices.clear();
    if (drawMode == SpriteDrawMode::Sliced) {
        const Vec2 s{std::max(0.0f, size.x), std::max(0.0f, size.y)};
        SpriteMesh::Sliced(s, i->pivot, *i, 1 / ReferenceCanvas::kPixelsPerUnit, local,
                           mesh.indices);
    } else {
        SpriteMesh::Simple(i->size / ReferenceCanvas::kPixelsPerUnit, i->pivot, local,
                           mesh.indices);
    }
    const float fx = flipX ? -1.0f : 1.0f;
    const float fy = flipY ? -1.0f : 1.0f;
    mesh.vertices.clear();
    for (const LocalVertex& v : local) {
        // Positions are relative to the pivot, so negating one mirrors the picture there, before
        // the object's own rotation or scale.
        const Vec2 world = m.Apply({v.position.x * fx, v.position.y * fy});
        mesh.vertices.push_back({view.Apply(world), v.uv, color});
    }
    // front() needs at least one vertex; a bordered picture sliced to zero size has none.
    if (!mesh.vertices.empty()) {
        mesh.min = mesh.max = mesh.vertices.front().position;
        for (const DrawVertex& v : mesh.vertices) {
            mesh.min = {std::min(mesh.min.x, v.position.x), std::min(mesh.min.y, v.position.y)};
            mesh.max = {std::max(mesh.max.x, v.position.x), std::max(mesh.max.y, v.position.y)};
        }
    }
    // These copies are what the next call compares against; a new field that shapes the mesh
    // belongs in both places.
    mesh.info = i;
    mesh.world = m;
    mesh.view = view;
    mesh.color = color;
    mesh.size = size;
    mesh.drawMode = drawMode;
    mesh.flipX = flipX;
    mesh.flipY = flipY;
    return &mesh;
}

}  // namespace engine
