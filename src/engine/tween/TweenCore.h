#pragma once

#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

// One node of the tween timeline: a value tween, a sequence or a callback. Owned by the
// tween manager (top level) or by its sequence; game code holds weak Tween handles.
//
// Time runs from 0 at creation: `delay` seconds of waiting, then `loops` cycles of
// CycleDuration() each (-1 loops: forever).
class TweenCore {
  public:
    TweenCore() = default;
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    Ease ease = Ease::OutQuad;
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool relative = false;
    bool paused = false;
    TweenTarget target;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    virtual float CycleDuration() const = 0;
    // Delay and every loop; infinite for endless loops.
    double TotalDuration() const;

    // Moves to `time` seconds since creation and fires what was crossed: OnStart when the
    // delay is over, OnUpdate on every move after that, OnComplete once at the end.
    void Goto(double time);
    // Back to the start of the first loop without callbacks; start values stay as read.
    // `show` puts the target back to its start state as well.
    void Rewind(bool show);
    // Jumps to the end (the end of the current loop when looping forever) and completes.
    void Finish();

    // Every target this node (or anything in it) acts on still exists.
    virtual bool TargetsAlive() const;
    virtual bool Uses(const void* key, const GameObject* object) const;

    double position() const { return position_; }
    bool started() const { return started_; }
    bool completed() const { return completed_; }
    bool killed() const { return killed_; }
    void MarkKilled() { killed_ = true; }
    bool nested() const { return nested_; }
    void MarkNested() { nested_ = true; }

  protected:
    // Reads start values; called once, when the delay is over.
    virtual void Begin() {}
    // Shows the state at `cycleTime` seconds into one cycle (0..CycleDuration()).
    virtual void Render(double cycleTime) = 0;
    // Puts the target back to its start state (the tween has begun).
    virtual void ShowStart() { Render(0); }
    // Loop `loop` (1, 2, ...) begins.
    virtual void OnLoopRestart(int loop) { (void)loop; }

  private:
    void RenderLoop(int loop, double inCycle);

    double position_ = 0;
    int currentLoop_ = 0;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool nested_ = false;
};

}  // namespace engine
