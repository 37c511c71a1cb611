#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/input/IPointerHandler.h"
#include "game/economy/IAdsTipBox.h"

namespace engine {
class BoxCollider2D;
class GameObject;
class TextMesh;
}  // namespace engine

struct AdornBean;

// The tip box (facility group 700): it gains the hospital's tip rate every minute of play up to
// its capacity, is credited with the whole minutes the game was closed at every scene start,
// and on a tap opens the advert window's tip face, which pays it out once or twice over. Its
// state is the stored pair TipBalance and TipTimestamp; it sits on the box's facility object.
//
// The bubble `view_tip` over the box shows the balance in `t_tip` while it is above 0, pops at
// every gain and pulses without end once the box has run full, until it is emptied.
class EarningControl : public engine::Component, public engine::IPointerHandler, public IAdsTipBox {
  public:
    static constexpr float kMinuteSeconds = 60;
    static constexpr float kPopScale = 1.1f;
    static constexpr float kPopSeconds = 0.1f;
    static constexpr float kCountSeconds = 0.3f;
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseSeconds = 0.5f;

    engine::Ref<engine::GameObject> view_tip;
    engine::Ref<engine::TextMesh> t_tip;
    engine::Ref<engine::BoxCollider2D> bt_tip;  // the box's button; the object's own collider
    engine::Vec3 scale{1, 1, 1};                // resting scale of the bubble
    engine::Vec3 scale2{1, 1, 1};               // resting scale of the box
    float timer = 0;                            // seconds since the last minute's gain

    // Opens the advert window's tip face for a box; set by the window while it lives.
    static inline std::function<void(EarningControl& box)> openOffer;

    // The tip box's saved record, or null when the save has none.
    const AdornBean* adornBean() const;
    bool IsBought() const;
    bool IsPulsing() const { return pulsing_; }

    int GetTipEaringRate() const;
    int GetMaxTip() const;
    // Credits the whole minutes since TipTimestamp; returns the new balance.
    int RefreshOfflineIncome();
    // The tap on the box: with acorns in it, opens the advert window's tip face.
    void Click_TakeEarning();
    // Pays the balance `multiple` times over into the wallet and empties the box.
    void GetRewarded(int multiple) override;

    void OnPointerClick() override;

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void GainMinute();
    void ShowBalance(int balance);
    void ShowBubble(int balance);
    void Pop(engine::GameObject& object, engine::Vec3 rest);
    void Pulse();
    void StopBubble();
    void SyncButton(bool bought);

    bool pulsing_ = false;
    // The tip box's unlock as read at this adorn version (asked every frame).
    mutable uint64_t boughtReadAt_ = 0;
    mutable bool bought_ = false;
};
