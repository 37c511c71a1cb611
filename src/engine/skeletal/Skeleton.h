#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Matrix2D.h"
#include "engine/skeletal/SkeletonData.h"
#include "engine/skeletal/SkeletonDrawItem.h"

namespace engine {

// The pose of one figure: bone and slot state over shared skeleton data.
class Skeleton {
  public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;  // slots may point at their own storage
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

    // "default" (or "") shows the default skin only; another skin is searched first, then the
    // default one. Throws SkeletonError for an unknown skin.
    void SetSkin(const std::string& name);
    const std::string& skinName() const { return skin_->name; }

    void SetToSetupPose();
    // Blends `animation` at `time` over the current pose; alpha 1 replaces what it keys.
    void Apply(const AnimationData& animation, float time, bool loop, float alpha);
    void UpdateWorldTransforms();

    BonePose& bonePose(int bone) { return bones_[bone]; }
    const BonePose& bonePose(int bone) const { return bones_[bone]; }
    const Matrix2D& boneWorld(int bone) const { return world_[bone]; }
    const std::string& slotAttachment(int slot) const { return *slots_[slot].attachment; }
    void SetSlotAttachment(int slot, const std::string& name) {
        slots_[slot].custom = name;
        slots_[slot].attachment = &slots_[slot].custom;
        slots_[slot].resolvedFor = nullptr;
    }
    Color slotColor(int slot) const { return slots_[slot].color; }

    // The attachment shown in `slot` under the current skin, or null.
    const AttachmentData* ResolveAttachment(int slot) const;

    // Appends the visible images in draw order; call UpdateWorldTransforms first.
    void CollectDrawItems(std::vector<SkeletonDrawItem>& out) const;
    // The same images as visit(attachment, matrix, color), without copying them (drawing).
    template <class Visit>
    void ForEachDrawItem(Visit&& visit) const {
        for (size_t i = 0; i < slots_.size(); ++i) {
            const AttachmentData* att = ResolveAttachment(static_cast<int>(i));
            if (att == nullptr || slots_[i].color.a <= 0)
                continue;
            visit(*att, world_[data_->slots[i].bone] * slots_[i].offset, slots_[i].color);
        }
    }

  private:
    static inline const std::string kNoAttachment;
    struct SlotState {
        // The shown attachment's name: in the skeleton data (setup pose, animation keys), or
        // `custom`. Posing every frame then only moves pointers.
        const std::string* attachment = &kNoAttachment;
        std::string custom;
        Color color;
        // The attachment found for that name under the skin, and its offset as a matrix,
        // looked up again only when the name or the skin changes.
        mutable const std::string* resolvedFor = nullptr;
        mutable const AttachmentData* shown = nullptr;
        mutable Matrix2D offset;
    };

    void ApplyBone(const BoneTimeline& timeline, float time, float alpha);
    void ApplySlot(const SlotTimeline& timeline, float time, float alpha);

    std::shared_ptr<const SkeletonData> data_;
    const SkinData* skin_;  // points into data_, which this object keeps alive
    std::vector<BonePose> bones_;
    std::vector<Matrix2D> world_;
    std::vector<SlotState> slots_;
};

}  // namespace engine
