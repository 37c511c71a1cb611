#include "engine/render/DrawList.h"

namespace engine {

void DrawList::Clear() {
    count_ = 0;
    vertices_.clear();
    indices_.clear();
    clearColor_ = Color::Black();
}

DrawList::Item& DrawList::NewItem(Kind kind) {
    if (count_ == items_.size())
        items_.emplace_back();
    Item& item = items_[count_++];
    // Back to a blank item, resetting only what the item's last use set.
    if (item.kind == Kind::Text) {
        static const TextRun kBlankRun;
        item.text = kBlankRun;  // copy assignment: the string keeps its storage
    }
    if (item.kind == Kind::ClipPush)
        item.clip = {};
    item.kind = kind;
    item.texture.clear();
    item.grey = false;
    item.firstVertex = 0;
    item.vertexCount = 0;
    item.firstIndex = 0;
    item.indexCount = 0;
    return item;
}

void DrawList::AddQuad(const std::string& texture, const DrawVertex (&corners)[4], bool grey) {
    Item& item = NewItem(Kind::Mesh);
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
}

void DrawList::AddMesh(const std::string& texture, const std::vector<DrawVertex>& vertices,
                       const std::vector<uint32_t>& indices, bool grey) {
    if (vertices.empty() || indices.empty())
        return;
    Item& item = NewItem(Kind::Mesh);
    item.texture = texture;
    item.grey = grey;
    item.firstVertex = static_cast<uint32_t>(vertices_.size());
    item.vertexCount = static_cast<uint32_t>(vertices.size());
    item.firstIndex = static_cast<uint32_t>(indices_.size());
    item.indexCount = static_cast<uint32_t>(indices.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
}

void DrawList::AddText(const TextRun& run) {
    NewItem(Kind::Text).text = run;
}

void DrawList::PushClip(const Rect& screenRect) {
    NewItem(Kind::ClipPush).clip = screenRect;
}

void DrawList::PopClip() {
    NewItem(Kind::ClipPop);
}

DrawList& DrawList::Current() {
    static DrawList list;
    return list;
}

}  // namespace engine
