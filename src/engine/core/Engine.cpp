#include "engine/core/Engine.h"

#include <algorithm>
#include <exception>

#include "engine/core/EngineSceneState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine {

namespace {
Engine* current = nullptr;
}

Engine::Engine() : previous_(current), sceneState_(std::make_unique<SceneState>()) {
    current = this;
    Time::Reset();
    Messages::Clear();
    sceneState_->keep = std::make_shared<Scene>("DontDestroyOnLoad");
    auto first = std::make_shared<Scene>("Main");
    sceneState_->active = first.get();
    sceneState_->scenes.push_back(std::move(first));
}

Engine::~Engine() {
    SceneManager::Shutdown();
    routines_.StopEverything();
    delayedCalls_.Clear();
    current = previous_;
}

Engine& Engine::Current() {
    return *current;
}
bool Engine::HasCurrent() {
    return current != nullptr;
}

int Engine::AddPhaseHandler(Phase phase, std::function<void()> handler) {
    const int id = nextHandlerId_++;
    handlers_.push_back(
        std::make_unique<PhaseHandler>(PhaseHandler{id, phase, std::move(handler)}));
    return id;
}

void Engine::RemovePhaseHandler(int id) {
    if (runningPhases_ == 0) {
        std::erase_if(handlers_, [id](const auto& h) { return h->id == id; });
        return;
    }
    for (auto& h : handlers_) {
        if (h->id == id) {
            h->removed = true;
            handlersRemoved_ = true;
        }
    }
}

void Engine::RunPhase(Phase phase) {
    ++runningPhases_;
    // Index loop: a handler may add handlers; one for this phase runs in it too.
    for (size_t i = 0; i < handlers_.size(); ++i) {
        PhaseHandler& h = *handlers_[i];
        if (h.phase == phase && !h.removed)
            h.handler();
    }
    if (--runningPhases_ == 0 && handlersRemoved_) {
        handlersRemoved_ = false;
        std::erase_if(handlers_, [](const auto& h) { return h->removed; });
    }
}

void Engine::QueueStart(Component* component) {
    if (component->started_ || component->startQueued_)
        return;
    component->startQueued_ = true;
    pendingStart_.emplace_back(component);
}

void Engine::RunStarts() {
    // Starts may enable more components: those start next frame.
    std::vector<Ref<Component>> batch;
    batch.swap(pendingStart_);
    for (auto& ref : batch) {
        Component* c = ref.get();
        if (c == nullptr || c->IsDestroyed())
            continue;
        if (!c->isActiveAndEnabled()) {
            // Its next OnEnable queues it anew, so it need not wait here (at a cost every frame);
            // one disabled while a template was built had no OnDisable and must wait.
            if (c->enableDelivered_)
                pendingStart_.push_back(ref);
            else
                c->startQueued_ = false;
            continue;
        }
        c->startQueued_ = false;
        c->started_ = true;
        c->gameObject().MarkStructureChanged();
        c->Start();
    }
}

void Engine::CollectOwn(GameObject& object, UpdateLists& out) {
    for (const auto& c : object.components_) {
        if (!c->enabled_ || !c->started_ || c->IsDestroyed())
            continue;
        if (c->hasUpdate_)
            out.updates.push_back(c.get());
        if (c->hasLateUpdate_)
            out.lateUpdates.push_back(c.get());
    }
}

void Engine::CollectActive(GameObject& object, UpdateLists& out) {
    if (!object.activeInHierarchy())
        return;
    CollectOwn(object, out);
    for (const auto& child : object.children_)
        CollectActive(*child, out);
}

void Engine::CollectRoot(GameObject& root, size_t index) {
    if (index == rootUpdates_.size())
        rootUpdates_.emplace_back();
    RootUpdates& cached = rootUpdates_[index];
    // Most roots are unchanged from the last frame: that test stays out of the rebuild's call.
    if (cached.root != &root || root.structureStamp() > cached.builtAt)
        RebuildRoot(root, cached);
}

void Engine::RebuildRoot(GameObject& root, RootUpdates& cached) {
    const uint64_t stamp = GameObject::TakeStamp();
    if (cached.root != &root)
        cached.children.clear();
    cached.root = &root;
    cached.builtAt = stamp;
    cached.own.updates.clear();
    cached.own.lateUpdates.clear();
    if (!root.activeInHierarchy()) {
        cached.children.clear();
        cached.all = {};
        return;
    }
    CollectOwn(root, cached.own);
    // A child is matched by place and address; a new object's stamp is newer than any list.
    cached.children.resize(root.children_.size());
    for (size_t i = 0; i < root.children_.size(); ++i) {
        GameObject& child = *root.children_[i];
        SubtreeUpdates& kept = cached.children[i];
        if (kept.top == &child && child.structureStamp() <= kept.builtAt)
            continue;
        kept.top = &child;
        kept.builtAt = stamp;
        kept.lists.updates.clear();
        kept.lists.lateUpdates.clear();
        CollectActive(child, kept.lists);
    }
    // Most children add nothing: the frame walks one joined list instead of one per child.
    cached.all = cached.own;
    for (const SubtreeUpdates& child : cached.children) {
        Append(cached.all.updates, child.lists.updates);
        Append(cached.all.lateUpdates, child.lists.lateUpdates);
    }
}

void Engine::Append(std::vector<Component*>& to, const std::vector<Component*>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

namespace {
// Components destroyed or disabled earlier in this frame are skipped; objects are only removed
// at the end of the frame, so the raw pointers stay valid here. The lists hold only components
// that ran when they were checked, so until a structure change each one still does.
bool StillRuns(const Component& c, uint64_t checkedAt) {
    return GameObject::structureChanges() == checkedAt ||
           (!c.IsDestroyed() && c.isActiveAndEnabled());
}
}  // namespace

void Engine::RunUpdates() {
    size_t index = 0;
    for (auto& scene : sceneState_->scenes) {
        for (auto& root : scene->roots_)
            CollectRoot(*root, index++);
    }
    for (auto& root : sceneState_->keep->roots_)
        CollectRoot(*root, index++);
    rootUpdates_.resize(index);
    // The lists are not touched again until the next frame: Updates that add objects or roots
    // only raise stamps, and new roots wait for the next frame.
    const uint64_t checkedAt = GameObject::structureChanges();
    for (const RootUpdates& root : rootUpdates_) {
        for (Component* c : root.all.updates) {
            if (c->hasUpdate_ && StillRuns(*c, checkedAt))
                c->Update();
        }
    }
    for (const RootUpdates& root : rootUpdates_) {
        for (Component* c : root.all.lateUpdates) {
            if (c->hasLateUpdate_ && StillRuns(*c, checkedAt))
                c->LateUpdate();
        }
    }
}

namespace {
// The frame's sets reach the save together at its end, also when a failure ends it early.
class SaveFrame {
  public:
    SaveFrame() { PlayerPrefs::BeginFrame(); }
    ~SaveFrame() {
        if (!ended_) {
            try {
                PlayerPrefs::EndFrame(Time::unscaledTime());
            } catch (const std::exception& e) {
                Log::Error(e.what());  // the failure under way is the one reported
            }
        }
    }
    SaveFrame(const SaveFrame&) = delete;
    SaveFrame& operator=(const SaveFrame&) = delete;
    void End() {
        ended_ = true;
        PlayerPrefs::EndFrame(Time::unscaledTime());
    }

  private:
    bool ended_ = false;
};
}  // namespace

void Engine::Step(double unscaledDeltaSeconds) {
    inFrame_ = true;
    Time::BeginFrame(unscaledDeltaSeconds);
    SaveFrame saveFrame;
    RunPhase(Phase::Input);
    RunPhase(Phase::Pointer);
    Messages::Deliver();
    RunStarts();
    RunUpdates();
    RunPhase(Phase::AfterUpdate);
    routines_.ResumeFrame();
    delayedCalls_.RunDue();
    RunPhase(Phase::Tweens);
    RunPhase(Phase::Render);
    routines_.ResumeEndOfFrame();
    RemoveDestroyed();
    SceneManager::ApplyPending();
    inFrame_ = false;
    saveFrame.End();
}

namespace {
// Marking children too lets IsDestroyed() answer for the whole subtree at once. The caller
// passes the marking, as only the Engine may reach an object's MarkDestroyed.
template <class Mark>
void MarkTree(GameObject& object, const Mark& mark) {
    mark(object);
    for (const auto& c : object.components())
        mark(*c);
    for (const auto& child : object.children())
        MarkTree(*child, mark);
}
}  // namespace

void Engine::QueueDestroy(Object* object, float delaySeconds) {
    if (object == nullptr)
        return;
    if (delaySeconds <= 0) {
        // The stamps rise so the update lists are made again without it.
        if (auto* go = dynamic_cast<GameObject*>(object)) {
            MarkTree(*go, [](Object& o) { o.MarkDestroyed(); });
            go->MarkStructureChanged();
        } else {
            object->MarkDestroyed();
            if (auto* c = dynamic_cast<Component*>(object); c != nullptr && c->owner_ != nullptr)
                c->owner_->MarkStructureChanged();
        }
    }
    pendingDestroy_.push_back(
        {object->weak_from_this(), Time::time() + std::max(0.0f, delaySeconds)});
}

void Engine::RemoveDestroyed() {
    const double now = Time::time();
    std::vector<std::shared_ptr<Object>> due;
    std::erase_if(pendingDestroy_, [&](const PendingDestroy& p) {
        if (p.due > now)
            return p.object.expired();  // no lock (two atomic counts) for one still waiting
        if (auto obj = p.object.lock())
            due.push_back(std::move(obj));
        return true;
    });
    for (auto& obj : due) {
        if (auto* go = dynamic_cast<GameObject*>(obj.get())) {
            DestroyNow(go);
        } else if (auto* c = dynamic_cast<Component*>(obj.get())) {
            DestroyNow(c);
        }
    }
}

void Engine::DestroyNow(Component* component) {
    if (component == nullptr || component->destroyDelivered_)
        return;
    component->MarkDestroyed();
    component->destroyDelivered_ = true;
    if (component->enableDelivered_) {
        component->enableDelivered_ = false;
        component->OnDisable();
    }
    if (component->awoken_)
        component->OnDestroy();
    routines_.StopAll(component);
    delayedCalls_.Cancel(component);
    GameObject& owner = component->gameObject();
    std::erase_if(owner.components_, [component](const auto& c) { return c.get() == component; });
    owner.ForgetLookups();
    owner.MarkStructureChanged();
}

void Engine::DestroyNow(GameObject* object) {
    if (object == nullptr)
        return;
    MarkTree(*object, [](Object& o) { o.MarkDestroyed(); });
    // Keep the object alive until its callbacks are done.
    std::shared_ptr<GameObject> self = object->DetachFromOwner();
    std::vector<Component*> all;
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (const auto& c : o->components_)
            all.push_back(c.get());
        for (const auto& child : o->children_)
            stack.push_back(child.get());
    }
    for (Component* c : all) {
        if (c->enableDelivered_) {
            c->enableDelivered_ = false;
            c->OnDisable();
        }
    }
    for (Component* c : all) {
        c->destroyDelivered_ = true;
        if (c->awoken_)
            c->OnDestroy();
        routines_.StopAll(c);
        delayedCalls_.Cancel(c);
    }
}

}  // namespace engine
