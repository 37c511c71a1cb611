/*
 * Keeps the tree of game objects consistent: who owns each object, which scene it belongs to and
 * whether it is active. A parent's children_ or a scene's roots_ holds the owning pointer, so
 * every move detaches from one list and appends to another. Activity flows down from parent to
 * child and triggers the component callbacks on the way, while change stamps flow up to the
 * ancestors. During an engine build only the flags change, and ActivateTree delivers the callbacks
 * afterwards.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {
// Cuts at the first slash: "a/b/c" returns "a" and leaves "b/c" in rest. With no slash, or only a
// trailing one, rest is empty, which callers read as the end of the path.
std::string_view FirstSegment(std::string_view path, std::string_view& rest) {
    const size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        rest = {};
        return path;
    }
    rest = path.substr(slash + 1);
    return path.substr(0, slash);
}

// Depth-first, parent before children. An inactive object hides its whole subtree from the search.
GameObject* FindActiveByName(GameObject& object, std::string_view name) {
    if (!object.activeInHierarchy())
        return nullptr;
    if (object.name() == name)
        return &object;
    for (const auto& child : object.children()) {
        if (GameObject* found = FindActiveByName(*child, name))
            return found;
    }
    return nullptr;
}
}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

// Stops at the first object already raised in this generation: its ancestors were raised with
// it (reparenting raises the new parent, so that holds).
void GameObject::MarkLayoutChanged() {
    // If a cache took stamp 5, the generation is now 6, so the first change lifts this chain to 6
    // and the cache sees itself outdated. Further changes in that generation stop here at once.
    for (GameObject* o = this; o != nullptr && o->layoutStamp_ < generation_; o = o->parent_)
        o->layoutStamp_ = generation_;
}

void GameObject::MarkStructureChanged() {
    ++structureChanges_;
    for (GameObject* o = this; o != nullptr && o->structureStamp_ < generation_; o = o->parent_)
        o->structureStamp_ = generation_;
    MarkLayoutChanged();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    auto object = std::make_shared<GameObject>(std::move(name));
    GameObject* raw = object.get();
    if (parent != nullptr) {
        raw->parent_ = parent;
        raw->scene_ = parent->scene_;
        // A new object has activeSelf_ set and no components yet, so copying the parent's state is
        // enough and no callback is due.
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(object));
        parent->MarkStructureChanged();
    } else {
        Scene* scene = SceneManager::GetActiveScene();
        raw->scene_ = scene;
        scene->roots_.push_back(std::move(object));
    }
    return raw;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    std::string_view rest;
    const std::string_view first = FirstSegment(nameOrPath, rest);
    std::vector<Scene*> scenes = SceneManager::LoadedScenes();
    // Searched last, so a match in a loaded scene wins over one in the persistent scene.
    scenes.push_back(&SceneManager::DontDestroyScene());
    for (Scene* scene : scenes) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            GameObject* found = FindActiveByName(*root, first);
            if (found == nullptr)
                continue;
            if (rest.empty())
                return found;
            // If the match under this root lacks the rest of the path, or has it inactive, the
            // search goes on with the next root.
            GameObject* child = found->FindChild(rest);
            if (child != nullptr && child->activeInHierarchy())
                return child;
        }
    }
    return nullptr;
}

GameObject* GameObject::FindChild(std::string_view path) const {
    std::string_view rest;
    const std::string_view first = FirstSegment(path, rest);
    for (const auto& child : children_) {
        if (child->name_ != first)
            continue;
        if (rest.empty())
            return child.get();
        // A failed branch falls through to the next sibling of the same name: with two children
        // "a", "a/b" is found even if only the second has a "b".
        if (GameObject* found = child->FindChild(rest))
            return found;
    }
    return nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    MarkStructureChanged();
    // Under an inactive parent the effective state stays false, so only the own flag changes and
    // no callback runs.
    PropagateActive(parent_ == nullptr || parent_->activeInHierarchy_);
}

// Awake once, then OnEnable (and a queued Start) if the component is enabled and still active.
void GameObject::DeliverActivation(Component& c) {
    if (!c.awoken_) {
        // Both flags are set before their callbacks, so a callback that toggles activity and gets
        // back here does not deliver the same event twice.
        c.awoken_ = true;
        c.Awake();
    }
    if (c.enabled_ && !c.enableDelivered_ && activeInHierarchy_) {
        c.enableDelivered_ = true;
        c.OnEnable();
        Engine::Current().QueueStart(&c);
    }
}

void GameObject::PropagateActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // The children depend on this value alone, so an unchanged one ends the walk.
    if (now == activeInHierarchy_)
        return;
    // Stored before the callbacks, which must see the new state; DeliverActivation tests it too.
    activeInHierarchy_ = now;
    Engine& engine = Engine::Current();
    if (!engine.building()) {
        // Index loops: a callback may add components or children.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (now) {
                DeliverActivation(c);
            } else {
                if (c.enableDelivered_) {
                    c.enableDelivered_ = false;
                    c.OnDisable();
                }
                engine.routines().StopAll(&c);
            }
        }
    }
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->PropagateActive(activeInHierarchy_);
}

// Parents come before their children, and inactive branches are skipped; those get their callbacks
// when PropagateActive later turns them on. Components already delivered are left alone by the
// flags in DeliverActivation.
void GameObject::ActivateTree() {
    if (!activeInHierarchy_)
        return;
    for (size_t i = 0; i < components_.size(); ++i)
        DeliverActivation(*components_[i]);
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->ActivateTree();
}

void GameObject::Attach(std::shared_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    // A cached count or "absent" answer may no longer hold once the component is in the list.
    ForgetLookups();
    MarkStructureChanged();
    if (Engine::Current().building() || !activeInHierarchy_)
        return;
    DeliverActivation(c);
}

// Hands the owning pointer to the caller, who must store it in another list or the object dies.
// parent_ and scene_ still name the old place and are the caller's to update. Returns null if the
// owner's list lacks the object.
std::shared_ptr<GameObject> GameObject::DetachFromOwner() {
    auto& list = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    auto it =
        std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    if (it == list.end())
        return nullptr;
    std::shared_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    if (parent_ != nullptr)
        parent_->MarkStructureChanged();
    return self;
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_)
        child->SetSceneRecursive(scene);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_)
        return;
    for (GameObject* p = newParent; p != nullptr; p = p->parent_) {
        if (p == this)
            return;  // cannot become a child of its own descendant
    }
    // World values are read while the old parent is still in place, as the move changes what they
    // are derived from.
    const Vec3 worldPos = transform_.position();
    const Vec3 worldScale = transform_.lossyScale();
    const float worldRot = transform_.rotation();

    std::shared_ptr<GameObject> self = DetachFromOwner();
    if (!self)
        return;
    parent_ = newParent;
    transform_.ParentChanged();
    if (newParent != nullptr) {
        SetSceneRecursive(newParent->scene_);
        newParent->children_.push_back(std::move(self));
        newParent->MarkStructureChanged();
    } else {
        // Without a parent the object becomes a root of the scene it is already in.
        Scene* scene = scene_ != nullptr ? scene_ : SceneManager::GetActiveScene();
        SetSceneRecursive(scene);
        scene->roots_.push_back(std::move(self));
    }
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        const Vec3 ps = newParent != nullptr ? newParent->transform_.lossyScale() : Vec3::One();
        // A world scale of 6 under a parent scale of 2 becomes a local 3. A zero parent scale
        // cannot be divided out, so the world value is kept.
        auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
        transform_.SetLocalScale({safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                                  safeDiv(worldScale.z, ps.z)});
        const float pr = newParent != nullptr ? newParent->transform_.rotation() : 0.0f;
        // World 90 under a parent turned by 30 leaves a local 60.
        transform_.SetLocalRotation(worldRot - pr);
    }
    // Runs last, so OnEnable and OnDisable find the object in its new place with its final pose.
    PropagateActive(newParent == nullptr || newParent->activeInHierarchy_);
}

int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this)
            return static_cast<int>(i);
    }
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    const int current = GetSiblingIndex();
    if (current < 0)
        return;
    std::shared_ptr<GameObject> self = std::move(list[static_cast<size_t>(current)]);
    list.erase(list.begin() + current);
    // The limit is the list without this object, so the index is the final position: moving A to 1
    // in A, B, C gives B, A, C.
    const int clamped = (index < 0 || index > static_cast<int>(list.size()))
                            ? static_cast<int>(list.size())
                            : index;
    list.insert(list.begin() + clamped, std::move(self));
    if (parent_ != nullptr)
        parent_->MarkStructureChanged();
    transform_.SetLocalPosition(transform_.localPosition());  // let layouts notice the move
}

void Destroy(GameObject* object, float delaySeconds) {
    if (object != nullptr)
        Engine::Current().QueueDestroy(object, delaySeconds);
}

void Destroy(Component* component, float delaySeconds) {
    if (component != nullptr)
        Engine::Current().QueueDestroy(component, delaySeconds);
}

void DestroyImmediate(GameObject* object) {
    if (object != nullptr)
        Engine::Current().DestroyNow(object);
}

void DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr)
        return;
    GameObject* root = object;
    // Only roots sit in a scene's list, so the whole tree around the object moves along.
    while (root->parent() != nullptr)
        root = root->parent();
    root->MoveToScene(SceneManager::DontDestroyScene());
}

void GameObject::MoveToScene(Scene& scene) {
    // Becoming a root first keeps the world pose and puts the object into its current scene's
    // roots_, where the detach below looks for it.
    if (parent_ != nullptr)
        SetParent(nullptr, true);
    if (scene_ == &scene)
        return;
    std::shared_ptr<GameObject> self = DetachFromOwner();
    if (!self)
        return;
    // Must follow the detach, which uses scene_ to find the old list.
    SetSceneRecursive(&scene);
    scene.roots_.push_back(std::move(self));
}

}  // namespace engine
