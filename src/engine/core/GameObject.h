#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
  public:
    // Creates an object under `parent`, or as a root of the active scene.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // The first active object with this name in any loaded scene; "a/b" finds child b of a.
    static GameObject* Find(std::string_view nameOrPath);

    explicit GameObject(std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    Scene* scene() const { return scene_; }
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    // Child by path "a/b/c" (inactive objects included), or nullptr.
    GameObject* FindChild(std::string_view path) const;
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    // -1 (or past the end) moves to the last place.
    void SetSiblingIndex(int index);
    // Makes this object a root of `scene`.
    void MoveToScene(Scene& scene);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    void Attach(std::shared_ptr<Component> component);

    // Answers from a small cache by type: dynamic_cast is slow enough to dominate a frame that
    // looks up components of every UI node (a failed one compares type names). The cache is
    // dropped when a component comes or goes.
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(Lookup<T>().found);
    }
    // The first component of type T for which `pred` holds, in component order.
    template <class T, class Pred>
    T* FindComponent(const Pred& pred) const {
        const CachedLookup entry = Lookup<T>();  // a copy: pred may add components
        if (entry.count <= 1) {
            T* only = static_cast<T*>(entry.found);
            return only != nullptr && pred(only) ? only : nullptr;
        }
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && pred(t))
                return t;
        }
        return nullptr;
    }
    template <class T, class Visit>
    void ForEachComponent(const Visit& visit) const {
        FindComponent<T>([&](T* t) {
            visit(t);
            return false;
        });
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        ForEachComponent<T>([&](T* t) { out.push_back(t); });
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_)
            return nullptr;
        if (T* own = GetComponent<T>())
            return own;
        for (const auto& child : children_) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o != nullptr; o = o->parent_) {
            if (T* t = o->GetComponent<T>())
                return t;
        }
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    // Delivers Awake/OnEnable to a tree built with Engine::BeginBuild (template builders).
    void ActivateTree();

    // Change stamps, so a cache over a subtree (UI layout, the update and draw lists) can tell
    // whether anything under an object changed since it was built. A change raises the stamp of
    // the object and of every ancestor to the current generation; a cache takes TakeStamp()
    // when it is built and is still good while the root's stamp is not above it.
    // Structure: children, their order, activity, components and their enabled or started state.
    uint64_t structureStamp() const { return structureStamp_; }
    // Layout: the structure, or a Transform or rectangle of the subtree.
    uint64_t layoutStamp() const { return layoutStamp_; }
    void MarkStructureChanged();
    void MarkLayoutChanged();
    // Opens a new generation and returns the one before: what a cache built now is good for.
    static uint64_t TakeStamp() { return generation_++; }
    // Rises with every structure change anywhere: a walk over a list it checked can tell
    // whether anything may have been disabled, deactivated or destroyed since.
    static uint64_t structureChanges() { return structureChanges_; }

  private:
    friend class Engine;
    friend class Scene;
    friend class Component;

    // One address per looked-up type; its value does not matter.
    template <class T>
    static constexpr char kTypeKey = 0;
    struct CachedLookup {
        const void* key;
        void* found;     // the first match
        uint32_t count;  // how many components match
    };
    // Most lookups ask for a type the object lacks: the first 64 types asked for get a bit in
    // absent_, which answers those without a scan.
    static inline std::atomic<uint32_t> typeSlots_ = 0;
    template <class T>
    static uint32_t TypeSlot() {
        static const uint32_t slot = typeSlots_.fetch_add(1, std::memory_order_relaxed);
        return slot;
    }
    static constexpr CachedLookup kNone{nullptr, nullptr, 0};
    template <class T>
    const CachedLookup& Lookup() const {
        const uint32_t slot = TypeSlot<T>();
        const uint64_t bit = slot < 64 ? uint64_t{1} << slot : 0;
        if ((absent_ & bit) != 0)
            return kNone;
        const void* key = &kTypeKey<T>;
        for (const CachedLookup& entry : lookups_) {
            if (entry.key == key)
                return entry;
        }
        CachedLookup added{key, nullptr, 0};
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                if (added.count++ == 0)
                    added.found = const_cast<void*>(static_cast<const void*>(t));
            }
        }
        if (added.count == 0 && bit != 0) {
            absent_ |= bit;
            return kNone;
        }
        return lookups_.emplace_back(added);
    }
    void ForgetLookups() {
        lookups_.clear();
        absent_ = 0;
    }

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_)
            return;
        ForEachComponent<T>([&](T* t) { out.push_back(t); });
        for (const auto& child : children_)
            child->CollectInChildren(out, includeInactive);
    }

    void PropagateActive(bool parentActive);
    void DeliverActivation(Component& c);
    std::shared_ptr<GameObject> DetachFromOwner();
    void SetSceneRecursive(Scene* scene);

    std::string name_;
    int layer_ = 0;
    Transform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    GameObject* parent_ = nullptr;  // owns this object; outlives it
    Scene* scene_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    mutable std::vector<CachedLookup> lookups_;
    mutable uint64_t absent_ = 0;
    uint64_t structureStamp_ = generation_;
    uint64_t layoutStamp_ = generation_;
    static inline uint64_t generation_ = 1;
    static inline uint64_t structureChanges_ = 0;
};

// Removes the object (with its children) or component at the end of the frame,
// or after `delaySeconds` of game time.
void Destroy(GameObject* object, float delaySeconds = 0);
void Destroy(Component* component, float delaySeconds = 0);
// Removes at once: OnDisable and OnDestroy run before this returns.
void DestroyImmediate(GameObject* object);
// Keeps a root object alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
