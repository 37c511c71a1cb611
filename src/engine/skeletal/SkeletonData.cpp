/*
 * Looks up the parts of a parsed skeleton by name. The Find methods report absence with -1 or
 * null, and the Require methods build on them, turning absence into a SkeletonError. Returned
 * pointers and references lead into this data's own containers, so they hold only while it lives
 * unchanged.
 */
#include "engine/skeletal/SkeletonData.h"

#include "engine/skeletal/SkeletonError.h"

namespace engine {

namespace {
// Gives messages such as: file: no bone "arm". As it never returns, callers may use their result
// right after the check.
[[noreturn]] void ThrowMissing(const std::string& source, const char* what,
                               const std::string& name) {
    throw SkeletonError(source + ": no " + what + " \"" + name + "\"");
}
}  // namespace

// A slot without an entry and a slot lacking this name both give null, which lets
// Skeleton::Resolve fall back to the first skin.
const AttachmentData* SkinData::Find(int slot, const std::string& attachmentName) const {
    const auto bySlot = attachments.find(slot);
    if (bySlot == attachments.end())
        return nullptr;
    const auto it = bySlot->second.find(attachmentName);
    return it == bySlot->second.end() ? nullptr : &it->second;
}

// A linear scan in stored order, so the first of two equal names wins; the index also serves as
// the bone number in timelines and slots.
int SkeletonData::FindBone(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

int SkeletonData::FindSlot(const std::string& name) const {
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

const SkinData* SkeletonData::FindSkin(const std::string& name) const {
    for (const SkinData& skin : skins) {
        if (skin.name == name)
            return &skin;
    }
    return nullptr;
}

const AnimationData* SkeletonData::FindAnimation(const std::string& name) const {
    for (const AnimationData& animation : animations) {
        if (animation.name == name)
            return &animation;
    }
    return nullptr;
}

int SkeletonData::RequireBone(const std::string& name) const {
    const int index = FindBone(name);
    if (index < 0)
        ThrowMissing(source, "bone", name);
    return index;
}

// An empty name has no special meaning here; Skeleton::SetSkin maps it to the first skin before
// calling.
const SkinData& SkeletonData::RequireSkin(const std::string& name) const {
    const SkinData* skin = FindSkin(name);
    if (skin == nullptr)
        ThrowMissing(source, "skin", name);
    return *skin;
}

const AnimationData& SkeletonData::RequireAnimation(const std::string& name) const {
    const AnimationData* animation = FindAnimation(name);
    if (animation == nullptr)
        ThrowMissing(source, "animation", name);
    return *animation;
}

}  // namespace engine
