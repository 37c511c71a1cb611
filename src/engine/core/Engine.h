#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/DelayedCalls.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

class AsyncOperation;
class Component;
class GameObject;
class Object;
class Scene;

// The running engine: scenes, the frame loop and its schedulers. One exists at a time
// (tests make a fresh one per case); the static services reach it through Current().
//
// One frame, in this order (Step):
//  1. the front end has filled Input and passes the frame time;    (Phase::Input handlers)
//  2. pointer events: UI first, then world colliders;               (Phase::Pointer handlers)
//  3. queued messages; Start of every component enabled since the last frame, then Update,
//     then LateUpdate;                                               (Phase::AfterUpdate)
//  4. routines whose wait is over resume, then delayed calls;
//  5. tweens advance;                                                (Phase::Tweens)
//  6. the draw list is built and drawn;                              (Phase::Render)
//  7. end-of-frame routines resume;
//  8. destroyed objects are removed, then scene loads apply.
class Engine {
  public:
    enum class Phase { Input, Pointer, AfterUpdate, Tweens, Render, Count };

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    void Step(double unscaledDeltaSeconds);
    bool inFrame() const { return inFrame_; }

    int AddPhaseHandler(Phase phase, std::function<void()> handler);
    void RemovePhaseHandler(int id);

    // One object of a kind per Engine (the tweens, the pointer router, the UI), made by its
    // subsystem on first use and kept for as long as the Engine.
    template <class T>
    T* FindService() const {
        for (const Service& s : services_) {
            if (s.key == &kServiceKey<T>)
                return static_cast<T*>(s.object.get());
        }
        return nullptr;
    }
    template <class T>
    T& AddService(std::shared_ptr<T> service) {
        T& added = *service;
        services_.push_back({&kServiceKey<T>, std::move(service)});
        return added;
    }

    RoutineScheduler& routines() { return routines_; }
    DelayedCalls& delayedCalls() { return delayedCalls_; }

    // Used by GameObject/Component; not for game code.
    void QueueStart(Component* component);
    void QueueDestroy(Object* object, float delaySeconds);
    void DestroyNow(GameObject* object);
    void DestroyNow(Component* component);
    // While building a template, components are attached without Awake/OnEnable; the builder
    // activates the finished tree at once so references are set before Awake runs.
    void BeginBuild() { ++building_; }
    void EndBuild() { --building_; }
    bool building() const { return building_ > 0; }

    struct SceneState;
    SceneState& sceneState() { return *sceneState_; }

  private:
    struct PhaseHandler {
        int id;
        Phase phase;
        std::function<void()> handler;
        bool removed = false;
    };
    // One address per service type; its value does not matter.
    template <class T>
    static constexpr char kServiceKey = 0;
    struct Service {
        const void* key;
        std::shared_ptr<void> object;
    };
    struct PendingDestroy {
        std::weak_ptr<Object> object;
        double due;
    };

    void RunPhase(Phase phase);
    void RunStarts();
    void RunUpdates();
    void RemoveDestroyed();

    Engine* previous_ = nullptr;
    bool inFrame_ = false;
    int building_ = 0;
    int nextHandlerId_ = 1;
    // Held by pointer and removed only between phases, so a handler may add or remove handlers
    // (itself too) while it runs without the frame copying it.
    std::vector<std::unique_ptr<PhaseHandler>> handlers_;
    int runningPhases_ = 0;
    bool handlersRemoved_ = false;
    std::vector<Service> services_;
    RoutineScheduler routines_;
    DelayedCalls delayedCalls_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<PendingDestroy> pendingDestroy_;
    // What an object and everything under it contribute to the frame's Updates, in order.
    struct UpdateLists {
        std::vector<Component*> updates;
        std::vector<Component*> lateUpdates;
    };
    // The lists of one child of a root, kept while its structure stamp says nothing under it
    // changed (a component is only freed after its owner's stamp rose).
    struct SubtreeUpdates {
        const GameObject* top = nullptr;
        uint64_t builtAt = 0;
        UpdateLists lists;
    };
    // A root's own components and one kept list per child, so that a change under one child
    // (a coin picked up) does not walk the others again.
    struct RootUpdates {
        const GameObject* root = nullptr;
        uint64_t builtAt = 0;
        UpdateLists own;
        std::vector<SubtreeUpdates> children;
        UpdateLists all;  // own, then each child's, in order
    };
    static void CollectOwn(GameObject& object, UpdateLists& out);
    static void CollectActive(GameObject& object, UpdateLists& out);
    void CollectRoot(GameObject& root, size_t index);
    void RebuildRoot(GameObject& root, RootUpdates& cached);
    static void Append(std::vector<Component*>& to, const std::vector<Component*>& from);
    std::vector<RootUpdates> rootUpdates_;
    std::unique_ptr<SceneState> sceneState_;
};

}  // namespace engine
