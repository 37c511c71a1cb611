#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Matrix2D.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteDrawMode.h"
#include "engine/render/SpriteInfo.h"
#include "engine/render/WorldToScreen.h"

namespace engine {

// A sprite renderer's picture in draw-list pixels and what it was made from, so a picture that
// neither moved nor changed is not meshed again (most of the floor's art).
struct SpriteScreenMesh {
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    TextureKey texture;  // the picture's, as of this frame
    Vec2 min, max;       // the corners of the box around the vertices

    std::shared_ptr<const SpriteInfo> info;  // null: not made yet
    Matrix2D world;
    WorldToScreen view;
    Color color;
    Vec2 size;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    bool flipX = false;
    bool flipY = false;
};

}  // namespace engine
