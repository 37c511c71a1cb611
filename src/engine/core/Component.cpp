/*
 * Passes lookups to the owning GameObject and scheduling to the current Engine, and keeps the
 * flags that decide which callbacks a component gets. The Engine caches its update lists per root,
 * so a flag that changes who belongs in them is followed by MarkStructureChanged on the owner.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}

const std::string& Component::name() const {
    return owner_->name();
}

// Reached when a class has no override: the first call clears the flag, and RunUpdates tests it
// before calling, so no list rebuild is needed.
void Component::Update() {
    hasUpdate_ = false;
}

void Component::LateUpdate() {
    hasLateUpdate_ = false;
}

void Component::SetLateUpdateWanted(bool wanted) {
    if (hasLateUpdate_ == wanted)
        return;
    // Turning this off holds at once, as RunUpdates tests the flag; turning it on may wait for the
    // next frame's lists.
    hasLateUpdate_ = wanted;
    if (owner_ != nullptr)
        owner_->MarkStructureChanged();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (owner_ != nullptr)
        owner_->MarkStructureChanged();
    if (owner_ == nullptr || !owner_->activeInHierarchy() || Engine::Current().building())
        return;
    if (enabled && !enableDelivered_ && awoken_) {
        // Set before the callback, so a SetEnabled(false) made inside OnEnable still sends the
        // matching OnDisable.
        enableDelivered_ = true;
        OnEnable();
        Engine::Current().QueueStart(this);
    } else if (!enabled && enableDelivered_) {
        enableDelivered_ = false;
        OnDisable();
    }
}

RoutineId Component::StartCoroutine(Routine routine) {
    return Engine::Current().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) {
    Engine::Current().routines().Stop(id);
}

void Component::StopAllCoroutines() {
    Engine::Current().routines().StopAll(this);
}

void Component::Invoke(const std::string& method, float delaySeconds, std::function<void()> call) {
    Engine::Current().delayedCalls().Add(this, method, delaySeconds, 0, std::move(call));
}

void Component::InvokeRepeating(const std::string& method, float delaySeconds, float rateSeconds,
                                std::function<void()> call) {
    Engine::Current().delayedCalls().Add(this, method, delaySeconds, rateSeconds, std::move(call));
}

void Component::CancelInvoke() {
    Engine::Current().delayedCalls().Cancel(this);
}

void Component::CancelInvoke(const std::string& method) {
    Engine::Current().delayedCalls().Cancel(this, method);
}

bool Component::IsInvoking(const std::string& method) const {
    return Engine::Current().delayedCalls().IsPending(this, method);
}

void Component::OnMessage(const std::string& method,
                          std::function<void(const std::string&)> handler) {
    messageHandlers_.emplace_back(method, std::move(handler));
}

void Component::ReceiveMessage(const std::string& method, const std::string& text) {
    // Handlers under the same name all run, in order of registration. None may call OnMessage on
    // this component, as growing the vector would invalidate the loop.
    for (auto& [name, handler] : messageHandlers_) {
        if (name == method)
            handler(text);
    }
}

}  // namespace engine
