#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace engine {
class SkeletonAnimation;
}

// The animation calls of a walking figure. Given the movement direction every frame
// (CurDirection), it plays the idle or walk loop by itself and turns the figure only after the
// new facing has held for six frames, so zigzag paths do not make it flicker.
class SkeletalFigure : public engine::Component {
  public:
    static constexpr const char* stand = "daiji";
    static constexpr const char* move = "zoulu";
    static constexpr const char* sit = "zuozhe";
    static constexpr const char* standUp = "qili";
    static constexpr const char* zhiliao = "zhiliao";
    static constexpr const char* newStand = "daiji_xin";
    static constexpr const char* newMove = "zoulu_xin";
    static constexpr const char* newSit = "zuozhe_xin";
    static constexpr const char* newStandUp = "qili_xin";
    // Frames a new facing must hold before the figure turns.
    static constexpr int kFlipFrames = 6;

    bool autoSwitchIdleWalk = true;
    std::string idle = stand;
    std::string walk = move;
    engine::Ref<engine::SkeletonAnimation> skAnim;  // the figure; found on the object if unset
    float flipx = 1;                                // facing it is turning to: 1 right, -1 left
    int flipBuffer = 0;                             // frames the new facing has held

    engine::Vec2 CurDirection() const { return curDirection_; }
    void SetCurDirection(engine::Vec2 v);

    void PlayLoopAnimIfNotPlaying(const std::string& animNamte);
    void PlayAnimOnce(const std::string& animName, std::function<void()> completehandler);
    void SetAnimPlaySpeed(float timeScale);
    void ForceFlipX(int flip);
    void SetMaskEnable(bool b);
    void SwitchAvatar();
    void ResetAvatar();
    // The x scale sign of the figure: 1 right, -1 left.
    int Facing() const;

    void Awake() override;

  private:
    engine::SkeletonAnimation* Figure() const;
    void SetFacing(float f);

    engine::Vec2 curDirection_;
};
