#include "engine/skeletal/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

// Index of the last key at or before `time`, or -1 before the first key (keys are sorted by
// time). Every figure poses every frame and walks have dozens of keys, mostly evenly spaced:
// the search starts where even spacing puts the time and steps from there.
template <typename Key>
int KeyAt(const std::vector<Key>& keys, float time) {
    if (keys.empty() || !(keys.front().time <= time))
        return -1;
    const int last = static_cast<int>(keys.size()) - 1;
    if (time >= keys[last].time)
        return last;
    // Now keys[0].time <= time < keys[last].time.
    const float first = keys.front().time;
    const float along = (time - first) / (keys[last].time - first);
    int i = std::clamp(static_cast<int>(along * static_cast<float>(last)), 0, last - 1);
    while (keys[i].time > time)
        --i;
    while (keys[i + 1].time <= time)
        ++i;
    return i;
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

// Bit for bit, so a pose that merely compares equal (0 and -0) still makes its own matrix.
bool SamePose(const BonePose& a, const BonePose& b) {
    return std::memcmp(&a, &b, sizeof(BonePose)) == 0;
}

// The same matrix but for its translation, which TRS takes over as it is.
bool SameTurnAndScale(const BonePose& a, const BonePose& b) {
    return std::memcmp(&a.rotation, &b.rotation, sizeof(float)) == 0 &&
           std::memcmp(&a.scaleX, &b.scaleX, sizeof(float)) == 0 &&
           std::memcmp(&a.scaleY, &b.scaleY, sizeof(float)) == 0;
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
    for (const BoneData& bone : data_->bones) {
        setupBones_.push_back(bone.rest);
        parents_.push_back(bone.parent);
    }
    bones_.resize(data_->bones.size());
    world_.resize(data_->bones.size());
    boneCache_.resize(data_->bones.size());
    boneVersion_.assign(data_->bones.size(), 0);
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
    std::copy(setupBones_.begin(), setupBones_.end(), bones_.begin());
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
    const BonePose& rest = setupBones_[timeline.bone];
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
        BoneCache& cache = boneCache_[i];
        const bool poseChanged = !cache.made || !SamePose(cache.posed, p);
        if (poseChanged) {
            if (cache.made && SameTurnAndScale(cache.posed, p)) {
                // Only moved (walks bob their hips): the rotation part stands, no sine again.
                cache.local.tx = p.x;
                cache.local.ty = p.y;
            } else {
                cache.local = Matrix2D::TRS({p.x, p.y}, p.rotation, {p.scaleX, p.scaleY});
            }
            cache.posed = p;
            cache.made = true;
        }
        const int parent = parents_[i];
        // Parents come first, so a parent's version is already this pose's.
        const bool parentChanged = parent >= 0 && boneVersion_[parent] > boneVersion_[i];
        if (!poseChanged && !parentChanged && boneVersion_[i] != 0)
            continue;
        world_[i] = parent < 0 ? cache.local : world_[parent] * cache.local;
        boneVersion_[i] = nextVersion_++;
    }
}

// Looks the attachment up again: the slot's name or the skin changed.
const AttachmentData* Skeleton::Resolve(int slot) const {
    const SlotState& state = slots_[slot];
    const std::string& name = *state.attachment;
    const AttachmentData* found = nullptr;
    if (!name.empty()) {
        found = skin_->Find(slot, name);
        if (found == nullptr && skin_ != &data_->skins.front())
            found = data_->skins.front().Find(slot, name);
    }
    state.resolvedFor = state.attachment;
    state.shown = found;
    state.texture = found != nullptr ? TextureKey::Of(found->image) : TextureKey();
    state.worldFor = 0;
    if (found != nullptr) {
        const BonePose& o = found->offset;
        state.offset = Matrix2D::TRS({o.x, o.y}, o.rotation, {o.scaleX, o.scaleY});
    }
    return found;
}

void Skeleton::CollectDrawItems(std::vector<SkeletonDrawItem>& out) const {
    ForEachDrawItem(
        [&out](const AttachmentData& att, TextureKey, const Matrix2D& matrix, Color color) {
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
