#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"
#include "game/visitors/AbstractGuest.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

// The rich visitor: it wanders about with a badge over its head and throws one coin of 200
// acorns for every tap, 20 at most; it leaves when they are gone or 20 s after coming in,
// counting its last three seconds down over its head.
class CharacterTuhao : public AbstractGuest {
  public:
    static constexpr int kCoins = 20;
    static constexpr int64_t kCoinPrice = 200;
    static constexpr const char* kPayGroup = "billionaire";
    static constexpr float kWalkSpeed = 0.75f;
    static constexpr int kCountdown = 3;
    static constexpr float kInitialDuration = 10;

    std::string saqian = "saqian";
    // Where it wanders: centre and size in world units.
    engine::Vec2 wanderCenter{0, -1};
    engine::Vec2 wanderSize{6, 4};
    int balance = kCoins;
    engine::Ref<engine::GameObject> badage;
    engine::Ref<engine::TextMesh> countDownText;

    SpecialGuestName Kind() const override { return SpecialGuestName::Sp_tuhao; }
    void Init() override;
    void Enter(float dur) override;
    void Exit() override;

  protected:
    void OnArrived() override;
    void OnTap() override;
    void ResetOwn() override;

  private:
    engine::Routine CountDown();
    void Wander();
    void SetMarks(bool badge, bool text);
};
