#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiAnimationClip.h"

namespace engine {

class CanvasGroup;

// Named clips for windows. "UI Show" and "UI Close" are always there (scene files may redefine
// them or add more). Playing a clip stops the one before; the alpha goes to the object's
// CanvasGroup, which is added when missing.
class UiAnimation : public Component {
  public:
    std::vector<UiAnimationClip> clips;
    std::string playOnEnable;  // a clip started whenever the object becomes active

    // False (and nothing happens) for an unknown name.
    bool Play(const std::string& name);
    // Windows cross-fade to their clips; with these clips that is playing them.
    bool CrossFade(const std::string& name) { return Play(name); }
    void Stop();
    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const;
    const UiAnimationClip* FindClip(const std::string& name) const;

    void Awake() override;
    void OnEnable() override;

  private:
    void Apply(float progress);

    UiAnimationClip current_;
    Tween tween_;
    float progress_ = 0;
    Vec3 baseScale_{1, 1, 1};
};

}  // namespace engine
