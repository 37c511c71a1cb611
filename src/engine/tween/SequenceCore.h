#pragma once

#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

// A timeline of tweens and callbacks placed at fixed times. Children are moved in order of
// their start times, so everything crossed in one long frame still happens in order.
class SequenceCore : public TweenCore {
  public:
    SequenceCore();

    // Adds a child at `start` seconds; an endless child is cut to one loop.
    void Add(std::shared_ptr<TweenCore> child, double start);
    // Lengthens the timeline to at least `end` seconds (intervals).
    void ExtendTo(double end);
    // Where Join places its tween: the start of the last Append or Insert.
    double lastInsertTime = 0;

    float CycleDuration() const override;
    bool TargetsAlive() const override;
    bool Uses(const void* key, const GameObject* object) const override;

  protected:
    void Render(double cycleTime) override;
    void ShowStart() override;
    void OnLoopRestart(int loop) override;

  private:
    struct Item {
        std::shared_ptr<TweenCore> core;
        double start = 0;
    };
    void Visit(Item& item, double local, bool back);

    std::vector<Item> items_;
    double minDuration_ = 0;
    double lastLocal_ = 0;
};

}  // namespace engine
