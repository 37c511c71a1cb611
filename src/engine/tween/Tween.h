#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class GameObject;
class Object;
class Transform;
class TweenCore;

// A weak handle to a running tween: every call is harmless once the tween has ended.
//
//   Tween::Move(transform(), {2, 0, 0}, 0.25f).SetEase(Ease::OutQuad).OnComplete([] { ... });
//   Tween::Fade([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 0, 0.5f, g)
//       .SetDelay(1.5f);
//
// Tweens run on game time (Time::timeScale) unless SetUnscaled; the default ease is OutQuad.
// A tween reads its start value when its delay is over. It ends at once, without callbacks,
// when its target (the transform's object, or the given component or object) is destroyed.
// Tweens advance in Engine::Phase::Tweens of the current Engine; the first tween made under
// an Engine installs that phase, so nothing needs setting up.
class Tween {
  public:
    Tween() = default;

    static Tween Move(Transform& transform, Vec3 to, float seconds);
    static Tween Move(GameObject& object, Vec3 to, float seconds);
    // One axis; the others stay free for other tweens or code.
    static Tween MoveX(Transform& transform, float x, float seconds);
    static Tween MoveY(Transform& transform, float y, float seconds);
    static Tween LocalMove(Transform& transform, Vec3 to, float seconds);
    static Tween LocalMoveX(Transform& transform, float x, float seconds);
    static Tween LocalMoveY(Transform& transform, float y, float seconds);
    static Tween Scale(Transform& transform, Vec3 to, float seconds);
    static Tween Scale(Transform& transform, float to, float seconds);
    static Tween Scale(GameObject& object, Vec3 to, float seconds);
    // Local rotation about z, in degrees.
    static Tween Rotate(Transform& transform, float degrees, float seconds);

    // Any value through a getter and a setter. `target` (a component or a game object) ends
    // the tween when it is destroyed and is what Tweens::Kill finds the tween by.
    static Tween To(std::function<float()> get, std::function<void(float)> set, float to,
                    float seconds, const Object* target = nullptr);
    static Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                    float seconds, const Object* target = nullptr);
    static Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                    float seconds, const Object* target = nullptr);
    static Tween To(std::function<Color()> get, std::function<void(Color)> set, Color to,
                    float seconds, const Object* target = nullptr);
    // A UI rectangle's anchored position (the rect transform gives its getter and setter).
    static Tween MoveAnchored(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                              float seconds, const Object* target);
    // A plain alpha (canvas group), or the alpha of a colour (sprite, image) keeping its rgb.
    static Tween Fade(std::function<float()> get, std::function<void(float)> set, float to,
                      float seconds, const Object* target);
    static Tween Fade(std::function<Color()> get, std::function<void(Color)> set, float alpha,
                      float seconds, const Object* target);

    // Counts whole numbers from `from` to `to`: `show` gets the value whenever it changes
    // (at most once a frame), the first value when the count starts, and `to` at the end.
    static Tween Count(int from, int to, float seconds, std::function<void(int)> show,
                       const Object* target = nullptr);
    // Types `text` at `charsPerSecond`, counting UTF-8 code points: `show` gets the visible
    // prefix whenever it grows (the empty text first). Linear unless SetEase says otherwise.
    static Tween Type(std::string text, float charsPerSecond,
                      std::function<void(const std::string&)> show, const Object* target = nullptr);

    // Does nothing for `seconds`; use OnComplete.
    static Tween Delay(float seconds);
    static Tween DelayedCall(float seconds, std::function<void()> call);

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // `loops` plays in all; -1 loops forever (and never completes).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Frame time without Time::timeScale.
    Tween& SetUnscaled(bool unscaled = true);
    // The end value is added to the start value.
    Tween& SetRelative(bool relative = true);
    Tween& SetTarget(const Object* target);
    Tween& OnStart(std::function<void()> call);
    Tween& OnUpdate(std::function<void()> call);
    Tween& OnComplete(std::function<void()> call);

    // Stops the tween where it is; with `complete`, first jumps to the end and completes
    // (callbacks run). A tween inside a sequence just stops acting; the sequence goes on.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    // Not yet finished nor killed.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // Seconds, delay and every loop included (infinite for endless loops); 0 once ended.
    float Duration() const;
    // Seconds since the tween was made, delay included.
    float Elapsed() const;

    // Hands a new tween of any kind to the manager of the current Engine.
    static Tween Run(std::shared_ptr<TweenCore> core);

  protected:
    explicit Tween(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}
    std::shared_ptr<TweenCore> Lock() const { return core_.lock(); }

  private:
    friend class Sequence;
    std::weak_ptr<TweenCore> core_;
};

}  // namespace engine
