/*
 * Records a frame as one ordered item list: mesh items hold ranges into shared vertex and index
 * arrays, and text items hold a position in a pool of runs. Clear empties the arrays but only
 * resets the pool's counter, so a reused run has to be blanked before it is handed out.
 */
#include "engine/render/DrawList.h"

#include <utility>

namespace engine {

void DrawList::Clear() {
    items_.clear();
    vertices_.clear();
    indices_.clear();
    textCount_ = 0;
    clearColor_ = Color::Black();
}

void DrawList::AddMesh(TextureKey texture, std::span<const DrawVertex> vertices,
                       std::span<const uint32_t> indices, bool grey) {
    if (vertices.empty() || indices.empty())
        return;
    items_.push_back(MeshItem(texture, grey, vertices.size(), indices.size()));
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
}

void DrawList::AddText(const TextRun& run) {
    AddText() = run;  // copy assignment: the string keeps its storage
}

TextRun& DrawList::AddText() {
    // Growing the pool may move its runs, so a reference returned earlier must not be used after
    // another call.
    if (textCount_ == texts_.size())
        texts_.emplace_back();
    TextRun& run = texts_[textCount_];
    // Taken out before the reset, because assigning a fresh TextRun would replace the string that
    // holds the storage.
    std::string storage = std::move(run.text);
    run = TextRun{};
    storage.clear();
    run.text = std::move(storage);
    Item item;
    item.kind = Kind::Text;
    item.text = static_cast<uint32_t>(textCount_++);
    items_.push_back(item);
    return run;
}

void DrawList::PushClip(const Rect& screenRect) {
    Item item;
    item.kind = Kind::ClipPush;
    item.clip = screenRect;
    items_.push_back(item);
}

void DrawList::PopClip() {
    Item item;
    item.kind = Kind::ClipPop;
    items_.push_back(item);
}

DrawList& DrawList::Current() {
    static DrawList list;
    return list;
}

}  // namespace engine
