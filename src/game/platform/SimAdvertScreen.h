#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The simulated library's video advert: covers the screen, counts down in real seconds and,
// for a rewarded video, answers OnFinishWatchVideo to the bridge at the end; then it goes.
class SimAdvertScreen : public engine::Component {
  public:
    std::string placement;
    bool rewarded = true;
    float seconds = 5;

    // Whole seconds still to watch, as the countdown shows them.
    int secondsShown() const;
    float secondsLeft() const { return seconds - elapsed_; }

    void Awake() override;
    void Update() override;

  private:
    void Build();
    void ShowCountdown();

    engine::Ref<engine::Text> countdown_;
    float elapsed_ = 0;
    bool done_ = false;
    int shown_ = -1;
};
