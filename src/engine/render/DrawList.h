#pragma once

#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/render/TextureKey.h"

namespace engine {

// One vertex in screen pixels (origin top-left, y down), with texture coordinates 0..1.
struct DrawVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A run of text laid out by the front end inside `box` (screen pixels).
// Rich colour spans "<color=#77AD06>…</color>" are honoured when `rich` is set.
struct TextRun {
    std::string text;
    float fontSize = 32;  // pixels on screen
    Color color;
    Rect box;  // x, y: top-left corner in screen pixels
    TextAlign align = TextAlign::MiddleCenter;
    bool wrap = true;
    bool rich = true;
    float lineSpacing = 1.0f;
};

// What the engine asks the front end to draw this frame, in order (already sorted).
// Everything is in pixels of the game's viewport (Screen::width() x Screen::height()), origin
// top-left, y down; the front end places the viewport inside its window (Letterbox).
class DrawList {
  public:
    enum class Kind { Mesh, Text, ClipPush, ClipPop };
    // Small and plain: a busy floor adds thousands a frame.
    struct Item {
        Kind kind = Kind::Mesh;
        bool grey = false;   // drawn desaturated (locked / unavailable look)
        TextureKey texture;  // empty draws untextured (white) triangles
        uint32_t firstVertex = 0;
        uint32_t vertexCount = 0;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;  // indices are relative to firstVertex
        uint32_t text = 0;        // Text: its run, DrawList::text(item)
        // ClipPush: x, y is the top-left corner (like TextRun::box); intersected with the
        // enclosing clip.
        Rect clip;
    };

    void Clear();
    // A textured quad: corners top-left, top-right, bottom-right, bottom-left.
    void AddQuad(TextureKey texture, const DrawVertex (&corners)[4], bool grey = false) {
        items_.push_back(MeshItem(texture, grey, 4, 6));
        vertices_.insert(vertices_.end(), std::begin(corners), std::end(corners));
        indices_.insert(indices_.end(), std::begin(kQuadIndices), std::end(kQuadIndices));
    }
    // An arbitrary triangle mesh (sliced and filled images, skeleton parts).
    void AddMesh(TextureKey texture, std::span<const DrawVertex> vertices,
                 std::span<const uint32_t> indices, bool grey = false);
    void AddText(const TextRun& run);
    // Appends a text item and returns its run, blank, to fill in place: its string keeps its
    // storage from earlier frames, so a label drawn every frame allocates nothing.
    TextRun& AddText();
    void PushClip(const Rect& screenRect);
    void PopClip();
    // The viewport is cleared to this colour before the items are drawn (the world camera's
    // background; black when there is no camera).
    void SetClearColor(Color color) { clearColor_ = color; }
    Color clearColor() const { return clearColor_; }

    std::span<const Item> items() const { return items_; }
    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    // The run of a Text item.
    const TextRun& text(const Item& item) const { return texts_[item.text]; }

    // The list the running frame fills (front ends read it after Phase::Render).
    static DrawList& Current();

  private:
    static constexpr uint32_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

    Item MeshItem(TextureKey texture, bool grey, size_t vertexCount, size_t indexCount) const {
        Item item;
        item.grey = grey;
        item.texture = texture;
        item.firstVertex = static_cast<uint32_t>(vertices_.size());
        item.vertexCount = static_cast<uint32_t>(vertexCount);
        item.firstIndex = static_cast<uint32_t>(indices_.size());
        item.indexCount = static_cast<uint32_t>(indexCount);
        return item;
    }

    std::vector<Item> items_;
    std::vector<DrawVertex> vertices_;
    std::vector<uint32_t> indices_;
    // Clear keeps the runs, so their strings keep their storage from frame to frame.
    std::vector<TextRun> texts_;
    size_t textCount_ = 0;  // texts_ in use
    Color clearColor_ = Color::Black();
};

}  // namespace engine
