#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace engine {

class SequenceCore;

// A timeline of tweens, intervals and callbacks (made by Tweens::Sequence()):
//
//   Sequence seq = Tweens::Sequence();
//   seq.Append(Tween::Fade(get, set, 1, 0.2f, group)).AppendInterval(0.6f)
//       .Append(Tween::Fade(get, set, 0, 0.2f, group)).AppendCallback([] { ... });
//
// Build it in the frame it was made: once it has started, or for a tween that is already
// running or already in a sequence, the calls are refused with an error in the log. The parts
// are moved in order of their start times, so callbacks fire in timeline order even when one
// frame crosses several. A sequence ends without callbacks when a part still to play has lost
// its target. Yoyo loops play the parts backwards and fire callbacks only on forward passes.
class Sequence : public Tween {
  public:
    Sequence() = default;

    // At the end of everything so far.
    Sequence& Append(const Tween& tween);
    // Together with the last Append or Insert.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> call);
    Sequence& InsertCallback(float atSeconds, std::function<void()> call);

  private:
    friend class Tweens;
    explicit Sequence(const Tween& made) : Tween(made) {}
    std::shared_ptr<SequenceCore> Editable(const char* operation) const;
    void Place(const Tween& tween, double start, const char* operation);
};

}  // namespace engine
