#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Matrix2D.h"
#include "engine/render/TextureKey.h"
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
    const AttachmentData* ResolveAttachment(int slot) const {
        const SlotState& state = slots_[slot];
        return state.resolvedFor == state.attachment ? state.shown : Resolve(slot);
    }

    // Appends the visible images in draw order; call UpdateWorldTransforms first.
    void CollectDrawItems(std::vector<SkeletonDrawItem>& out) const;
    // The same images as visit(attachment, texture, matrix, color), without copying them
    // (drawing); `texture` is the attachment's image.
    template <class Visit>
    void ForEachDrawItem(Visit&& visit) const {
        for (size_t i = 0; i < slots_.size(); ++i) {
            const AttachmentData* att = ResolveAttachment(static_cast<int>(i));
            if (att == nullptr || slots_[i].color.a <= 0)
                continue;
            visit(*att, slots_[i].texture, SlotWorld(static_cast<int>(i)), slots_[i].color);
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
        mutable TextureKey texture;  // the shown attachment's image
        mutable Matrix2D offset;
        // The bone's world matrix times the offset, for the bone version it was made at.
        mutable Matrix2D world;
        mutable uint64_t worldFor = 0;  // 0: not made since the offset changed
    };
    struct BoneCache {
        BonePose posed;  // the pose `local` was made from
        Matrix2D local;
        bool made = false;
    };

    // Most bones keep their pose from frame to frame (idle figures, bones no animation keys):
    // their matrices are made again only when their pose or a parent's changed.
    const Matrix2D& SlotWorld(int slot) const {
        const SlotState& state = slots_[slot];
        const int bone = data_->slots[slot].bone;
        if (state.worldFor != boneVersion_[bone]) {
            state.world = world_[bone] * state.offset;
            state.worldFor = boneVersion_[bone];
        }
        return state.world;
    }

    const AttachmentData* Resolve(int slot) const;
    void ApplyBone(const BoneTimeline& timeline, float time, float alpha);
    void ApplySlot(const SlotTimeline& timeline, float time, float alpha);

    std::shared_ptr<const SkeletonData> data_;
    const SkinData* skin_;  // points into data_, which this object keeps alive
    // The rest poses and parents side by side (one copy resets the pose).
    std::vector<BonePose> setupBones_;
    std::vector<int> parents_;
    std::vector<BonePose> bones_;
    std::vector<Matrix2D> world_;
    std::vector<BoneCache> boneCache_;
    std::vector<uint64_t> boneVersion_;  // rises whenever world_ of the bone changes
    uint64_t nextVersion_ = 1;
    std::vector<SlotState> slots_;
};

}  // namespace engine
