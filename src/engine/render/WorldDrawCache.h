#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/RenderSortKey.h"
#include "engine/render/SpriteMaskInteraction.h"

namespace engine {

class Component;
class GameObject;
class SkeletonAnimation;
class SpriteRenderer;
class TextMesh;

// The world renderers of a frame (SpriteRenderer, TextMesh, SkeletonAnimation) in drawing order.
// The renderers under a root object are looked for again only when that root's structure stamp
// rose; keys are read afresh every frame and last frame's order is re-sorted, which is one pass
// while little moved. A fresh cache gives the same list as one kept over many frames.
class WorldDrawCache {
  public:
    struct Item {
        RenderSortKey key;
        SpriteMaskInteraction mask = SpriteMaskInteraction::None;
        SpriteRenderer* sprite = nullptr;
        TextMesh* text = nullptr;
        SkeletonAnimation* figure = nullptr;
    };

    // The renderers that draw this frame, sorted by RenderSortKey::DrawsBefore. Valid until the
    // next call within the same frame.
    const std::vector<Item>& Collect();

  private:
    enum class Kind : uint8_t { Sprite, Text, Figure };
    struct Entry {
        Item item;
        Component* component = nullptr;  // checked against its root's stamp before each use
        Kind kind = Kind::Sprite;
        bool draws = false;
        uint32_t root = 0;   // index among this frame's roots
        uint32_t index = 0;  // scene order within the root
    };

    void RefreshRoots();
    void Gather(const GameObject& object, uint32_t root, uint32_t& index);
    static void Refresh(Entry& entry);
    void Sort();

    std::vector<const GameObject*> roots_;
    std::vector<const GameObject*> rootsNow_;
    std::vector<uint64_t> builtAt_;  // per root; 0 before its first walk
    std::vector<uint32_t> rootCounts_;
    std::vector<uint32_t> rootBase_;
    std::vector<char> rebuilt_;
    std::vector<Entry> entries_;  // last frame's drawing order
    std::vector<Item> items_;
};

}  // namespace engine
