#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Vector.h"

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
    struct Item {
        Kind kind = Kind::Mesh;
        std::string texture;  // resource path; empty draws untextured (white) triangles
        bool grey = false;    // drawn desaturated (locked / unavailable look)
        uint32_t firstVertex = 0;
        uint32_t vertexCount = 0;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;  // indices are relative to firstVertex
        TextRun text;
        // ClipPush: x, y is the top-left corner (like TextRun::box); intersected with the
        // enclosing clip.
        Rect clip;
    };

    void Clear();
    // A textured quad: corners top-left, top-right, bottom-right, bottom-left.
    void AddQuad(const std::string& texture, const DrawVertex (&corners)[4], bool grey = false);
    // An arbitrary triangle mesh (sliced and filled images, skeleton parts).
    void AddMesh(const std::string& texture, const std::vector<DrawVertex>& vertices,
                 const std::vector<uint32_t>& indices, bool grey = false);
    void AddText(const TextRun& run);
    void PushClip(const Rect& screenRect);
    void PopClip();
    // The viewport is cleared to this colour before the items are drawn (the world camera's
    // background; black when there is no camera).
    void SetClearColor(Color color) { clearColor_ = color; }
    Color clearColor() const { return clearColor_; }

    std::span<const Item> items() const { return {items_.data(), count_}; }
    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

    // The list the running frame fills (front ends read it after Phase::Render).
    static DrawList& Current();

  private:
    // Clear keeps the items, so their strings keep their storage from frame to frame.
    Item& NewItem(Kind kind);

    std::vector<Item> items_;
    size_t count_ = 0;  // items_ in use
    std::vector<DrawVertex> vertices_;
    std::vector<uint32_t> indices_;
    Color clearColor_ = Color::Black();
};

}  // namespace engine
