#include "engine/render/WorldDrawCache.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/skeletal/SkeletonAnimation.h"

namespace engine {

namespace {

bool DrawsBefore(const RenderSortKey& a, const RenderSortKey& b) {
    return RenderSortKey::DrawsBefore(a, b);
}

// Sprites and texts sort the same way: by their own order and their choice of y.
template <class Renderer>
void TakeFlatKey(const Renderer& r, WorldDrawCache::Item& item) {
    item.key.sortingOrder = r.sortingOrder;
    item.key.sortByY = r.sortByY;
    item.mask = r.maskInteraction;
}

// Past this many moves per entry the order changed too much for insertion: sort afresh.
constexpr size_t kShiftsPerEntry = 8;

}  // namespace

const std::vector<WorldDrawCache::Item>& WorldDrawCache::Collect() {
    RefreshRoots();
    for (Entry& entry : entries_)
        Refresh(entry);
    Sort();
    items_.clear();
    for (const Entry& entry : entries_) {
        if (entry.draws)
            items_.push_back(entry.item);
    }
    return items_;
}

void WorldDrawCache::RefreshRoots() {
    rootsNow_.clear();
    for (Scene* scene : SceneManager::LoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects())
            rootsNow_.push_back(root);
    }
    for (GameObject* root : SceneManager::DontDestroyScene().GetRootGameObjects())
        rootsNow_.push_back(root);
    if (rootsNow_ != roots_) {
        // Roots came, went or moved: every root is looked at again (rare: scene loads).
        roots_ = rootsNow_;
        builtAt_.assign(roots_.size(), 0);
        rootCounts_.assign(roots_.size(), 0);
        entries_.clear();
    }
    rebuilt_.assign(roots_.size(), 0);
    bool any = false;
    for (size_t i = 0; i < roots_.size(); ++i) {
        if (builtAt_[i] == 0 || roots_[i]->structureStamp() > builtAt_[i]) {
            rebuilt_[i] = 1;
            any = true;
        }
    }
    if (!any)
        return;
    std::erase_if(entries_, [this](const Entry& e) { return rebuilt_[e.root] != 0; });
    for (size_t i = 0; i < roots_.size(); ++i) {
        if (rebuilt_[i] == 0)
            continue;
        builtAt_[i] = GameObject::TakeStamp();
        uint32_t index = 0;
        Gather(*roots_[i], static_cast<uint32_t>(i), index);
        rootCounts_[i] = index;
    }
    // Scene order across roots: the roots in order, then the order within each.
    rootBase_.assign(roots_.size(), 0);
    for (size_t i = 1; i < roots_.size(); ++i)
        rootBase_[i] = rootBase_[i - 1] + rootCounts_[i - 1];
    for (Entry& entry : entries_)
        entry.item.key.sequence = rootBase_[entry.root] + entry.index;
}

void WorldDrawCache::Gather(const GameObject& object, uint32_t root, uint32_t& index) {
    if (!object.activeInHierarchy())
        return;
    // The cached lookups spare a cast per component on objects that draw nothing.
    if (object.GetComponent<SpriteRenderer>() != nullptr ||
        object.GetComponent<TextMesh>() != nullptr ||
        object.GetComponent<SkeletonAnimation>() != nullptr) {
        for (const auto& component : object.components()) {
            Entry entry;
            if (dynamic_cast<SpriteRenderer*>(component.get()) != nullptr) {
                entry.kind = Kind::Sprite;
            } else if (dynamic_cast<TextMesh*>(component.get()) != nullptr) {
                entry.kind = Kind::Text;
            } else if (dynamic_cast<SkeletonAnimation*>(component.get()) != nullptr) {
                entry.kind = Kind::Figure;
            } else {
                continue;
            }
            entry.component = component.get();
            entry.root = root;
            entry.index = index++;
            entries_.push_back(entry);
        }
    }
    for (const auto& child : object.children())
        Gather(*child, root, index);
}

// What may change without a structure change: the renderer's fields and the position.
void WorldDrawCache::Refresh(Entry& entry) {
    Item& item = entry.item;
    Component* c = entry.component;
    item.sprite = nullptr;
    item.text = nullptr;
    item.figure = nullptr;
    entry.draws = c->enabled();
    switch (entry.kind) {
        case Kind::Sprite: {
            auto* sprite = static_cast<SpriteRenderer*>(c);
            entry.draws = entry.draws && !sprite->sprite.empty();
            item.sprite = sprite;
            TakeFlatKey(*sprite, item);
            break;
        }
        case Kind::Text: {
            auto* text = static_cast<TextMesh*>(c);
            entry.draws = entry.draws && !text->text.empty();
            item.text = text;
            TakeFlatKey(*text, item);
            break;
        }
        case Kind::Figure: {
            auto* f = static_cast<SkeletonAnimation*>(c);
            entry.draws = entry.draws && f->IsValid();
            item.figure = f;
            item.key.sortingOrder = f->sortingOrder;
            item.key.sortByY = true;  // figures stand on the floor
            item.mask = static_cast<SpriteMaskInteraction>(f->maskInteraction);
            break;
        }
    }
    const Vec3 p = c->transform().position();
    item.key.y = p.y;
    item.key.z = p.z;
}

// Insertion sort over last frame's order: keys are unique (scene order breaks ties), so the
// result is the one full sort would give.
void WorldDrawCache::Sort() {
    const size_t budget = kShiftsPerEntry * entries_.size();
    size_t shifts = 0;
    for (size_t i = 1; i < entries_.size(); ++i) {
        if (!DrawsBefore(entries_[i].item.key, entries_[i - 1].item.key))
            continue;
        Entry moving = entries_[i];
        size_t j = i;
        while (j > 0 && DrawsBefore(moving.item.key, entries_[j - 1].item.key)) {
            entries_[j] = entries_[j - 1];
            --j;
        }
        entries_[j] = moving;
        shifts += i - j;
        if (shifts > budget) {
            std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
                return DrawsBefore(a.item.key, b.item.key);
            });
            return;
        }
    }
}

}  // namespace engine
