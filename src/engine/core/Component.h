#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class GameObject;
class Transform;

// Behaviour attached to a game object. Lifecycle, in order: Awake (when first active),
// OnEnable, Start (before the first Update), Update every frame, OnDisable, OnDestroy.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Inline, as the frame asks it of every component; G lets GameObject stay incomplete here.
    template <class G = GameObject>
    bool isActiveAndEnabled() const {
        return enabled_ && owner_ != nullptr && static_cast<const G*>(owner_)->activeInHierarchy();
    }

    // G stays a template parameter so GameObject may be incomplete here.
    template <class T, class G = GameObject>
    T* GetComponent() const {
        return static_cast<G*>(owner_)->template GetComponent<T>();
    }

    // Routines run until they finish, are stopped, or their owner is disabled or destroyed.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    // Delayed calls by name, as the design's "Invoke" by method name.
    void Invoke(const std::string& method, float delaySeconds, std::function<void()> call);
    void InvokeRepeating(const std::string& method, float delaySeconds, float rateSeconds,
                         std::function<void()> call);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking(const std::string& method) const;

    // Answers to Messages::Send(objectName, method, text) addressed to this object.
    void OnMessage(const std::string& method, std::function<void(const std::string&)> handler);
    void ReceiveMessage(const std::string& method, const std::string& text);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions note that the class has none of its own, so the frame stops calling
    // them; an override must not call them.
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  protected:
    // For a class whose LateUpdate has work only at times: the frame skips it meanwhile.
    void SetLateUpdateWanted(bool wanted);

  private:
    friend class GameObject;
    friend class Engine;

    GameObject* owner_ = nullptr;  // the owner holds this component; never outlives it
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableDelivered_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyDelivered_ = false;
    bool hasUpdate_ = true;
    bool hasLateUpdate_ = true;
    std::vector<std::pair<std::string, std::function<void(const std::string&)>>> messageHandlers_;
};

}  // namespace engine
