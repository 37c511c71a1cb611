#include "engine/render/DrawList.h"

namespace engine {

void DrawList::Clear() {
    items_.clear();
    vertices_.clear();
    indices_.clear();
    clearColor_ = Color::Black();
}

void DrawList::AddQuad(const std::string& texture, const DrawVertex (&corners)[4], bool grey) {
    Item item;
    item.kind = Kind::Mesh;
    item.texture = texture;
    item.grey = grey;
    item.firstVertex = static_cast<uint32_t>(vertices_.size());
    item.vertexCount = 4;
    item.firstIndex = static_cast<uint32_t>(indices_.size());
    item.indexCount = 6;
    for (const DrawVertex& v : corners)
        vertices_.push_back(v);
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        indices_.push_back(i);
    items_.push_back(std::move(item));
}

void DrawList::AddMesh(const std::string& texture, const std::vector<DrawVertex>& vertices,
                       const std::vector<uint32_t>& indices, bool grey) {
    if (vertices.empty() || indices.empty())
        return;
    Item item;
    item.kind = Kind::Mesh;
    item.texture = texture;
    item.grey = grey;
    item.firstVertex = static_cast<uint32_t>(vertices_.size());
    item.vertexCount = static_cast<uint32_t>(vertices.size());
    item.firstIndex = static_cast<uint32_t>(indices_.size());
    item.indexCount = static_cast<uint32_t>(indices.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    items_.push_back(std::move(item));
}

void DrawList::AddText(const TextRun& run) {
    Item item;
    item.kind = Kind::Text;
    item.text = run;
    items_.push_back(std::move(item));
}

void DrawList::PushClip(const Rect& screenRect) {
    Item item;
    item.kind = Kind::ClipPush;
    item.clip = screenRect;
    items_.push_back(std::move(item));
}

void DrawList::PopClip() {
    Item item;
    item.kind = Kind::ClipPop;
    items_.push_back(std::move(item));
}

DrawList& DrawList::Current() {
    static DrawList list;
    return list;
}

}  // namespace engine
