#include "engine/skeletal/Skeleton.h"

#include <cmath>

#include "engine/skeletal/SkeletonError.h"

namespace engine {

namespace {

float Ease(CurveType curve, float t) {
    switch (curve) {
        case CurveType::kStepped:
            return 0;
        case CurveType::kSmooth:
            return t * t * (3 - 2 * t);
        case CurveType::kLinear:
            break;
    }
    return t;
}

// Index of the last key at or before `time`, or -1 before the first key.
template <typename Key>
int KeyAt(const std::vector<Key>& keys, float time) {
    int found = -1;
    for (size_t i = 0; i < keys.size() && keys[i].time <= time; ++i) {
        found = static_cast<int>(i);
    }
    return found;
}

// Fraction of the way from key i to key i + 1 at `time`, after the key's curve.
template <typename Key>
float Fraction(const std::vector<Key>& keys, int i, float time) {
    if (i < 0 || i + 1 >= static_cast<int>(keys.size()))
        return 0;
    const float span = keys[i + 1].time - keys[i].time;
    if (span <= 0)
        return 1;
    return Ease(keys[i].curve, (time - keys[i].time) / span);
}

float Mix(float from, float to, float alpha) {
    return from + (to - from) * alpha;
}

float LocalTime(float time, float duration, bool loop) {
    if (duration <= 0)
        return 0;
    if (loop)
        return std::fmod(time, duration);
    return time < duration ? time : duration;
}

}  // namespace

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)), skin_(&data_->skins.front()) {
    bones_.resize(data_->bones.size());
    world_.resize(data_->bones.size());
    slots_.resize(data_->slots.size());
    SetToSetupPose();
    UpdateWorldTransforms();
}

void Skeleton::SetSkin(const std::string& name) {
    skin_ = name.empty() ? &data_->skins.front() : &data_->RequireSkin(name);
    for (SlotState& slot : slots_)
        slot.resolvedFor = nullptr;
}

void Skeleton::SetToSetupPose() {
    for (size_t i = 0; i < bones_.size(); ++i)
        bones_[i] = data_->bones[i].rest;
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].attachment = &data_->slots[i].attachment;
        slots_[i].color = data_->slots[i].color;
    }
}

void Skeleton::Apply(const AnimationData& animation, float time, bool loop, float alpha) {
    const float t = LocalTime(time, animation.duration, loop);
    for (const BoneTimeline& timeline : animation.bones)
        ApplyBone(timeline, t, alpha);
    for (const SlotTimeline& timeline : animation.slots)
        ApplySlot(timeline, t, alpha);
}

void Skeleton::ApplyBone(const BoneTimeline& timeline, float time, float alpha) {
    if (timeline.keys.empty())
        return;
    const int i = std::max(KeyAt(timeline.keys, time), 0);
    const float f = Fraction(timeline.keys, i, time);
    const BoneKey& k0 = timeline.keys[i];
    const BoneKey& k1 = timeline.keys[std::min<size_t>(i + 1, timeline.keys.size() - 1)];
    const float a = Mix(k0.a, k1.a, f);
    const float b = Mix(k0.b, k1.b, f);
    const BonePose& rest = data_->bones[timeline.bone].rest;
    BonePose& pose = bones_[timeline.bone];
    switch (timeline.property) {
        case BoneProperty::kRotate:
            pose.rotation = Mix(pose.rotation, rest.rotation + a, alpha);
            break;
        case BoneProperty::kTranslate:
            pose.x = Mix(pose.x, rest.x + a, alpha);
            pose.y = Mix(pose.y, rest.y + b, alpha);
            break;
        case BoneProperty::kScale:
            pose.scaleX = Mix(pose.scaleX, rest.scaleX * a, alpha);
            pose.scaleY = Mix(pose.scaleY, rest.scaleY * b, alpha);
            break;
    }
}

void Skeleton::ApplySlot(const SlotTimeline& timeline, float time, float alpha) {
    SlotState& slot = slots_[timeline.slot];
    const int a = KeyAt(timeline.attachmentKeys, time);
    // Attachments cannot blend: the stronger side of a cross-fade shows its own.
    if (a >= 0 && alpha >= 0.5f) {
        const auto& name = timeline.attachmentKeys[a].name;
        slot.attachment = name ? &*name : &kNoAttachment;
    }
    if (!timeline.colorKeys.empty()) {
        const int i = std::max(KeyAt(timeline.colorKeys, time), 0);
        const float f = Fraction(timeline.colorKeys, i, time);
        const ColorKey& k1 =
            timeline.colorKeys[std::min<size_t>(i + 1, timeline.colorKeys.size() - 1)];
        const Color target = Color::Lerp(timeline.colorKeys[i].color, k1.color, f);
        slot.color = Color::Lerp(slot.color, target, alpha);
    }
}

void Skeleton::UpdateWorldTransforms() {
    for (size_t i = 0; i < bones_.size(); ++i) {
        const BonePose& p = bones_[i];
        const Matrix2D local = Matrix2D::TRS({p.x, p.y}, p.rotation, {p.scaleX, p.scaleY});
        const int parent = data_->bones[i].parent;
        world_[i] = parent < 0 ? local : world_[parent] * local;
    }
}

const AttachmentData* Skeleton::ResolveAttachment(int slot) const {
    const SlotState& state = slots_[slot];
    if (state.resolvedFor == state.attachment)
        return state.shown;
    const std::string& name = *state.attachment;
    const AttachmentData* found = nullptr;
    if (!name.empty()) {
        found = skin_->Find(slot, name);
        if (found == nullptr && skin_ != &data_->skins.front())
            found = data_->skins.front().Find(slot, name);
    }
    state.resolvedFor = state.attachment;
    state.shown = found;
    if (found != nullptr) {
        const BonePose& o = found->offset;
        state.offset = Matrix2D::TRS({o.x, o.y}, o.rotation, {o.scaleX, o.scaleY});
    }
    return found;
}

void Skeleton::CollectDrawItems(std::vector<SkeletonDrawItem>& out) const {
    ForEachDrawItem([&out](const AttachmentData& att, const Matrix2D& matrix, Color color) {
        SkeletonDrawItem item;
        item.image = att.image;
        item.matrix = matrix;
        item.width = att.width;
        item.height = att.height;
        item.color = color;
        out.push_back(std::move(item));
    });
}

}  // namespace engine
