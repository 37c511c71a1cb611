#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/config/Adorn.h"
#include "game/floor/AdornType.h"
#include "game/floor/ResType.h"

namespace engine {
class BoxCollider2D;
class GameObject;
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace engine

struct AdornBean;
class GuestControl;

// A facility placed on the floor, one object per facility group. It shows the object only while
// the group is owned, draws the level in use (selectId), makes its obstacle collider block the
// walk grid once owned, pays `Output` acorns every 30 s when the group's first level has an
// output, and redraws whenever a purchase or a change of style is reported for its group.
//
// Subclasses (desks, machines, the switchable lamp) override Start and SetStatus and call the
// base first:
//
//   void Start() override { AdornControlBase::Start(); ... }
//   void SetStatus(int groupId) override {
//       AdornControlBase::SetStatus(groupId);
//       if (groupId != adornGroupID) return;
//       ...
//   }
//
// The obstacle collider must sit on a child object (named "A*Collider" by convention) on the
// obstacle layer: it is switched by activating that object, never the facility's own.
class AdornControlBase : public engine::Component {
  public:
    static constexpr float kOutputSeconds = 30;
    static constexpr const char* kPictureRoot = "Textures/Scene/";

    int adornGroupID = 0;
    ResType resType = ResType::Texture;
    AdornType adornType = AdornType::normal;
    bool DropCoinToRight = true;  // coins paid here jump to the right
    std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;
    // Parallel to spriteRenderers: the picture folder of each; empty keeps the picture.
    std::vector<std::string> spriteNames;
    engine::Ref<engine::SkeletonAnimation> skeleton;
    std::string animationIdle = "daiji";
    std::string animationMaking = "shengchan";
    engine::Ref<engine::BoxCollider2D> boxCollider2D;  // the obstacle
    std::vector<Adorn> adornsData;                     // every level of the group
    bool isOutput = false;
    float outPutTime = 0;
    bool isFirstOpen = true;

    // The group's saved record, from the save store (never copied).
    const AdornBean& adornBean() const;
    // Redraws the object when `groupId` is its group.
    virtual void SetStatus(int groupId);
    // A patient sits down at / leaves the facility (desks).
    virtual void OnEnter(GuestControl* guest);
    virtual void OnLeave();

    // The picture "Textures/Scene/<name>/<level>", or empty when there is none.
    static std::string GetSprite(const std::string& name, int level);
    bool GetUnlockStatus() const;
    // The payment group of the coins this facility throws.
    std::string GetGroupID() const;
    // The per-frame income step.
    void logicOutput30();
    bool started() const { return started_; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    int adornModifyId_ = 0;
    bool started_ = false;
    // The record's unlock as read at this adorn version (asked every frame).
    mutable uint64_t unlockReadAt_ = 0;
    mutable bool unlocked_ = false;
};
