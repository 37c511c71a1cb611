#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// Plain data of one skeleton file. Coordinates are pixels of the reference canvas, y up;
// rotations are degrees, counter-clockwise. See docs/figures.md for the file format.

struct BonePose {
    float x = 0;
    float y = 0;
    float rotation = 0;
    float scaleX = 1;
    float scaleY = 1;
};

struct BoneData {
    std::string name;
    int parent = -1;  // index into SkeletonData::bones; parents always come first
    BonePose rest;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // empty: nothing shown in the rest pose
    Color color;
};

// An image placed relative to its slot's bone. The image's centre sits at (x, y).
struct AttachmentData {
    std::string image;  // resource path, e.g. "Textures/Figures/rabbit/head"
    BonePose offset;
    float width = 0;  // image size in pixels
    float height = 0;
};

// Attachments by slot index, then by attachment name.
struct SkinData {
    std::string name;
    std::map<int, std::map<std::string, AttachmentData>> attachments;

    const AttachmentData* Find(int slot, const std::string& attachmentName) const;
};

enum class CurveType { kLinear, kStepped, kSmooth };

// One key of a bone timeline; `a`/`b` are (rotation) or (x, y) or (scaleX, scaleY).
struct BoneKey {
    float time = 0;
    float a = 0;
    float b = 0;
    CurveType curve = CurveType::kLinear;  // how the value travels to the next key
};

enum class BoneProperty { kRotate, kTranslate, kScale };

struct BoneTimeline {
    int bone = 0;
    BoneProperty property = BoneProperty::kRotate;
    std::vector<BoneKey> keys;  // sorted by time
};

struct AttachmentKey {
    float time = 0;
    std::optional<std::string> name;  // none hides the slot
};

struct ColorKey {
    float time = 0;
    Color color;
    CurveType curve = CurveType::kLinear;
};

struct SlotTimeline {
    int slot = 0;
    std::vector<AttachmentKey> attachmentKeys;
    std::vector<ColorKey> colorKeys;
};

struct AnimationData {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
};

struct SkeletonData {
    std::string source;  // the file it came from, for messages
    float width = 0;     // bounds of the rest pose in pixels (informative)
    float height = 0;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;  // in draw order: first drawn first
    std::vector<SkinData> skins;  // skins[0] is "default"
    std::vector<AnimationData> animations;

    int FindBone(const std::string& name) const;  // -1 when absent
    int FindSlot(const std::string& name) const;
    const SkinData* FindSkin(const std::string& name) const;
    const AnimationData* FindAnimation(const std::string& name) const;

    // As above but throw SkeletonError naming the file and the name.
    int RequireBone(const std::string& name) const;
    const SkinData& RequireSkin(const std::string& name) const;
    const AnimationData& RequireAnimation(const std::string& name) const;
};

}  // namespace engine
