/*
 * Turns JSON text into a SkeletonData that refers to bones and slots by index instead of by name.
 * Parse builds the document tree, then reads bones, slots, skins and animations in that order,
 * because the later readers look names up in what the earlier ones stored. A last pass checks
 * attachment names once all skins are known. One Reader carries the source name through the steps,
 * while the `where` text grows on the way down, giving messages such as "hero.json:
 * bones[2].parent: ...". The first fault throws, so a caller gets a complete skeleton or none.
 */
#include "engine/skeletal/SkeletonLoader.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/json/DepthLimitedParse.h"
#include "engine/skeletal/SkeletonError.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Carries the file name and the member path for messages.
class Reader {
  public:
    explicit Reader(std::string source) : source_(std::move(source)) {}

    // Being noreturn, this lets Curve end without a return value and ReadBoneTimelines leave
    // `property` unset on its failing branch.
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw SkeletonError(source_ + ": " + where + ": " + what);
    }

    // The returned reference points into `object`, so it must not outlive the parsed tree.
    const Json& Member(const Json& object, const char* key, const std::string& where) const {
        const auto it = object.find(key);
        if (it == object.end())
            Fail(where, std::string("missing \"") + key + "\"");
        return *it;
    }

    // An absent member and an explicit null both give the fallback. A value of another type fails
    // instead of being converted, so "12" in quotes is refused.
    float Number(const Json& object, const char* key, float fallback,
                 const std::string& where) const {
        const auto it = object.find(key);
        if (it == object.end() || it->is_null())
            return fallback;
        if (!it->is_number())
            Fail(where + "." + key, "expected a number");
        return it->get<float>();
    }

    // An empty text comes back as it is: ReadBones and ReadSlots treat it like an absent member,
    // while Curve rejects it.
    std::string Text(const Json& object, const char* key, const std::string& fallback,
                     const std::string& where) const {
        const auto it = object.find(key);
        if (it == object.end() || it->is_null())
            return fallback;
        if (!it->is_string())
            Fail(where + "." + key, "expected a text");
        return it->get<std::string>();
    }

    std::string RequiredText(const Json& object, const char* key, const std::string& where) const {
        const Json& value = Member(object, key, where);
        // Names must not be empty because an empty text elsewhere means "none", as in a bone's
        // parent or a slot's attachment.
        if (!value.is_string() || value.get<std::string>().empty()) {
            Fail(where + "." + key, "expected a non-empty text");
        }
        return value.get<std::string>();
    }

    Color ColorValue(const Json& object, const char* key, const std::string& where) const {
        const std::string text = Text(object, key, "", where);
        // Absent, null and empty all mean white; only a text that is present and malformed fails.
        if (text.empty())
            return Color::White();
        Color color;
        if (!Color::FromHex(text.c_str(), color)) {
            Fail(where + "." + key, "\"" + text + "\" is not a #RRGGBB or #RRGGBBAA colour");
        }
        return color;
    }

    CurveType Curve(const Json& key, const std::string& where) const {
        // A key without a curve is linear. The comparison is exact, so "Linear" with a capital
        // fails.
        const std::string name = Text(key, "curve", "linear", where);
        if (name == "linear")
            return CurveType::kLinear;
        if (name == "stepped")
            return CurveType::kStepped;
        if (name == "smooth")
            return CurveType::kSmooth;
        Fail(where + ".curve", "\"" + name + "\" is not linear, stepped or smooth");
    }

    // Hands its argument back so the type check can wrap an expression, as in the range of a for
    // loop.
    const Json& Array(const Json& value, const std::string& where) const {
        if (!value.is_array())
            Fail(where, "expected an array");
        return value;
    }

    const Json& Object(const Json& value, const std::string& where) const {
        if (!value.is_object())
            Fail(where, "expected an object");
        return value;
    }

    // Scale falls back to 1 and the rest to 0, so {"x": 5} moves by 5 and keeps its size. Bone
    // rest poses and attachment offsets share these defaults.
    BonePose Pose(const Json& object, const std::string& where) const {
        BonePose pose;
        pose.x = Number(object, "x", 0, where);
        pose.y = Number(object, "y", 0, where);
        pose.rotation = Number(object, "rotation", 0, where);
        pose.scaleX = Number(object, "scaleX", 1, where);
        pose.scaleY = Number(object, "scaleY", 1, where);
        return pose;
    }

  private:
    std::string source_;
};

// Keeps parents ahead of their children: a parent's index is smaller than its child's, so one pass
// in array order meets the parent first. A chain of root, arm and hand gives arm the parent 0 and
// hand the parent 1.
void ReadBones(const Reader& reader, const Json& root, SkeletonData& data) {
    const Json& bones = reader.Array(reader.Member(root, "bones", "skeleton"), "bones");
    if (bones.empty())
        reader.Fail("bones", "a skeleton needs at least one bone");
    for (size_t i = 0; i < bones.size(); ++i) {
        const std::string where = "bones[" + std::to_string(i) + "]";
        const Json& bone = reader.Object(bones[i], where);
        BoneData out;
        out.name = reader.RequiredText(bone, "name", where);
        if (data.FindBone(out.name) >= 0)
            reader.Fail(where, "bone \"" + out.name + "\" twice");
        const std::string parent = reader.Text(bone, "parent", "", where);
        if (!parent.empty()) {
            // The bone being read is not in data.bones yet, so naming itself or a later bone as
            // parent fails here, which also rules out cycles.
            out.parent = data.FindBone(parent);
            if (out.parent < 0) {
                reader.Fail(where + ".parent", "no bone \"" + parent + "\" before this one");
            }
        } else if (i > 0) {
            // Together with the lookup above this leaves exactly one root, at index 0: a first
            // bone that names a parent fails too, since nothing precedes it.
            reader.Fail(where, "only the first bone may have no parent");
        }
        out.rest = reader.Pose(bone, where);
        data.bones.push_back(std::move(out));
    }
}

// Slots are optional. Their position in the array becomes the index that skins and slot timelines
// store, so it must not change after this step.
void ReadSlots(const Reader& reader, const Json& root, SkeletonData& data) {
    const auto it = root.find("slots");
    if (it == root.end())
        return;
    const Json& slots = reader.Array(*it, "slots");
    for (size_t i = 0; i < slots.size(); ++i) {
        const std::string where = "slots[" + std::to_string(i) + "]";
        const Json& slot = reader.Object(slots[i], where);
        SlotData out;
        out.name = reader.RequiredText(slot, "name", where);
        if (data.FindSlot(out.name) >= 0)
            reader.Fail(where, "slot \"" + out.name + "\" twice");
        const std::string bone = reader.RequiredText(slot, "bone", where);
        out.bone = data.FindBone(bone);
        if (out.bone < 0)
            reader.Fail(where + ".bone", "no bone \"" + bone + "\"");
        // Kept as text and not checked yet, because the skins that define attachments are read
        // later; CheckAttachmentNames does it at the end.
        out.attachment = reader.Text(slot, "attachment", "", where);
        out.color = reader.ColorValue(slot, "color", where);
        data.slots.push_back(std::move(out));
    }
}

// Walks two levels, slot name and then attachment name, and files each image under the slot's
// index. `data` must already hold the slots.
SkinData ReadSkin(const Reader& reader, const std::string& name, const Json& skin,
                  const SkeletonData& data) {
    const std::string where = "skins." + name;
    SkinData out;
    out.name = name;
    for (const auto& [slotName, attachments] : reader.Object(skin, where).items()) {
        const int slot = data.FindSlot(slotName);
        if (slot < 0)
            reader.Fail(where, "no slot \"" + slotName + "\"");
        const std::string slotWhere = where + "." + slotName;
        for (const auto& [attachmentName, value] : reader.Object(attachments, slotWhere).items()) {
            const std::string attWhere = slotWhere + "." + attachmentName;
            const Json& attachment = reader.Object(value, attWhere);
            AttachmentData att;
            att.image = reader.RequiredText(attachment, "image", attWhere);
            att.offset = reader.Pose(attachment, attWhere);
            // The fallback of 0 sends a missing width or height into the same failure as a zero or
            // negative one.
            att.width = reader.Number(attachment, "width", 0, attWhere);
            att.height = reader.Number(attachment, "height", 0, attWhere);
            if (att.width <= 0 || att.height <= 0) {
                reader.Fail(attWhere, "width and height must be above 0");
            }
            out.attachments[slot][attachmentName] = std::move(att);
        }
    }
    return out;
}

void ReadSkins(const Reader& reader, const Json& root, SkeletonData& data) {
    // Index 0 belongs to the skin "default" even when the file has no skins or does not define
    // that one; it is then empty.
    data.skins.push_back(SkinData{"default", {}});
    const auto it = root.find("skins");
    if (it == root.end())
        return;
    for (const auto& [name, skin] : reader.Object(*it, "skins").items()) {
        SkinData read = ReadSkin(reader, name, skin, data);
        // Replaces the placeholder wherever the file lists it: "red" followed by "default" still
        // ends up as default at 0 and red at 1.
        if (name == "default") {
            data.skins[0] = std::move(read);
        } else {
            data.skins.push_back(std::move(read));
        }
    }
}

// The sort is stable, so keys with equal times keep their file order: times 0.5, 0, 0.5 become 0,
// then the first 0.5, then the second.
template <typename Key>
void SortKeys(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& l, const Key& r) { return l.time < r.time; });
}

// A key without a time stands at 0, so the opening key of a timeline may leave it out.
float KeyTime(const Reader& reader, const Json& key, const std::string& where) {
    const float time = reader.Number(key, "time", 0, where);
    if (time < 0)
        reader.Fail(where + ".time", "must not be negative");
    return time;
}

BoneTimeline ReadBoneTimeline(const Reader& reader, int bone, BoneProperty property,
                              const Json& keys, const std::string& where) {
    BoneTimeline timeline;
    timeline.bone = bone;
    timeline.property = property;
    // The value that changes nothing: 1 for scale, 0 for translation. A scale key {"x": 2}
    // therefore becomes 2 by 1, while a translate key {"x": 2} becomes 2, 0.
    const float fallback = property == BoneProperty::kScale ? 1.0f : 0.0f;
    for (size_t i = 0; i < reader.Array(keys, where).size(); ++i) {
        const std::string keyWhere = where + "[" + std::to_string(i) + "]";
        const Json& key = reader.Object(keys[i], keyWhere);
        BoneKey out;
        out.time = KeyTime(reader, key, keyWhere);
        // Rotation uses only `a`; `b` keeps the default of BoneKey.
        if (property == BoneProperty::kRotate) {
            out.a = reader.Number(key, "angle", 0, keyWhere);
        } else {
            out.a = reader.Number(key, "x", fallback, keyWhere);
            out.b = reader.Number(key, "y", fallback, keyWhere);
        }
        out.curve = reader.Curve(key, keyWhere);
        timeline.keys.push_back(out);
    }
    // Files may list keys in any order; LastKeyTime relies on the last element being the latest.
    SortKeys(timeline.keys);
    return timeline;
}

void ReadBoneTimelines(const Reader& reader, const Json& bones, const std::string& where,
                       const SkeletonData& data, AnimationData& animation) {
    for (const auto& [boneName, timelines] : reader.Object(bones, where).items()) {
        const int bone = data.FindBone(boneName);
        if (bone < 0)
            reader.Fail(where, "no bone \"" + boneName + "\"");
        const std::string boneWhere = where + "." + boneName;
        for (const auto& [kind, keys] : reader.Object(timelines, boneWhere).items()) {
            // Left unset here: each branch below either assigns it or throws before it is used.
            BoneProperty property;
            if (kind == "rotate") {
                property = BoneProperty::kRotate;
            } else if (kind == "translate") {
                property = BoneProperty::kTranslate;
            } else if (kind == "scale") {
                property = BoneProperty::kScale;
            } else {
                reader.Fail(boneWhere, "\"" + kind + "\" is not rotate, translate or scale");
            }
            // Each kind gets a timeline of its own, so a bone with "rotate" and "scale" adds two
            // entries with the same bone index.
            animation.bones.push_back(
                ReadBoneTimeline(reader, bone, property, keys, boneWhere + "." + kind));
        }
    }
}

// Unlike bones, a slot gets one timeline holding both its attachment keys and its colour keys;
// either list may stay empty.
void ReadSlotTimelines(const Reader& reader, const Json& slots, const std::string& where,
                       const SkeletonData& data, AnimationData& animation) {
    for (const auto& [slotName, timelines] : reader.Object(slots, where).items()) {
        SlotTimeline timeline;
        timeline.slot = data.FindSlot(slotName);
        if (timeline.slot < 0)
            reader.Fail(where, "no slot \"" + slotName + "\"");
        const std::string slotWhere = where + "." + slotName;
        for (const auto& [kind, keys] : reader.Object(timelines, slotWhere).items()) {
            const std::string kindWhere = slotWhere + "." + kind;
            // Checked before the loop because size() on a JSON object would count its members and
            // the indexing below needs an array.
            reader.Array(keys, kindWhere);
            for (size_t i = 0; i < keys.size(); ++i) {
                const std::string keyWhere = kindWhere + "[" + std::to_string(i) + "]";
                const Json& key = reader.Object(keys[i], keyWhere);
                if (kind == "attachment") {
                    AttachmentKey out;
                    out.time = KeyTime(reader, key, keyWhere);
                    const std::string name = reader.Text(key, "name", "", keyWhere);
                    // An absent, null or empty name leaves out.name unset, which keeps "no
                    // attachment" distinct from a name that must exist in a skin.
                    if (!name.empty())
                        out.name = name;
                    timeline.attachmentKeys.push_back(std::move(out));
                } else if (kind == "color") {
                    ColorKey out;
                    out.time = KeyTime(reader, key, keyWhere);
                    out.color = reader.ColorValue(key, "color", keyWhere);
                    out.curve = reader.Curve(key, keyWhere);
                    timeline.colorKeys.push_back(out);
                } else {
                    reader.Fail(slotWhere, "\"" + kind + "\" is not attachment or color");
                }
            }
        }
        SortKeys(timeline.attachmentKeys);
        SortKeys(timeline.colorKeys);
        animation.slots.push_back(std::move(timeline));
    }
}

// Gives the default length of an animation. It looks only at the back of each list, so the lists
// must be sorted already: bone keys ending at 0.8 and colour keys ending at 1.2 give 1.2, and no
// keys at all give 0.
float LastKeyTime(const AnimationData& animation) {
    float last = 0;
    for (const BoneTimeline& t : animation.bones) {
        if (!t.keys.empty())
            last = std::max(last, t.keys.back().time);
    }
    for (const SlotTimeline& t : animation.slots) {
        if (!t.attachmentKeys.empty())
            last = std::max(last, t.attachmentKeys.back().time);
        if (!t.colorKeys.empty())
            last = std::max(last, t.colorKeys.back().time);
    }
    return last;
}

void ReadAnimations(const Reader& reader, const Json& root, SkeletonData& data) {
    const auto it = root.find("animations");
    if (it == root.end())
        return;
    for (const auto& [name, value] : reader.Object(*it, "animations").items()) {
        const std::string where = "animations." + name;
        const Json& animation = reader.Object(value, where);
        AnimationData out;
        out.name = name;
        if (const auto bones = animation.find("bones"); bones != animation.end()) {
            ReadBoneTimelines(reader, *bones, where + ".bones", data, out);
        }
        if (const auto slots = animation.find("slots"); slots != animation.end()) {
            ReadSlotTimelines(reader, *slots, where + ".slots", data, out);
        }
        // Must follow both timeline readers, since the fallback is computed from their keys. A
        // duration in the file wins even when it is shorter or longer than the last key.
        out.duration = reader.Number(animation, "duration", LastKeyTime(out), where);
        if (out.duration < 0)
            reader.Fail(where + ".duration", "must not be negative");
        data.animations.push_back(std::move(out));
    }
}

// One skin with the name is enough, so an attachment may exist in "red" and be absent from
// "default".
bool AnySkinHas(const SkeletonData& data, int slot, const std::string& name) {
    for (const SkinData& skin : data.skins) {
        if (skin.Find(slot, name) != nullptr)
            return true;
    }
    return false;
}

// A slot that names an attachment no skin has would silently show nothing.
void CheckAttachmentNames(const Reader& reader, const SkeletonData& data) {
    for (size_t i = 0; i < data.slots.size(); ++i) {
        const SlotData& slot = data.slots[i];
        // An empty name means the slot starts without an attachment and needs no match.
        if (!slot.attachment.empty() && !AnySkinHas(data, static_cast<int>(i), slot.attachment)) {
            reader.Fail("slots." + slot.name, "no skin has attachment \"" + slot.attachment + "\"");
        }
    }
    for (const AnimationData& animation : data.animations) {
        for (const SlotTimeline& timeline : animation.slots) {
            for (const AttachmentKey& key : timeline.attachmentKeys) {
                // Unset names are skipped before the dereference. timeline.slot was resolved by
                // ReadSlotTimelines, so indexing data.slots with it for the message is in range.
                if (key.name && !AnySkinHas(data, timeline.slot, *key.name)) {
                    reader.Fail(
                        "animations." + animation.name + ".slots." + data.slots[timeline.slot].name,
                        "no skin has attachment \"" + *key.name + "\"");
                }
            }
        }
    }
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonLoader::LoadFile(const std::string& path) {
    // Binary mode passes the bytes on without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw SkeletonError(path + ": cannot open the skeleton file");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

std::shared_ptr<const SkeletonData> SkeletonLoader::Parse(const std::string& text,
                                                          const std::string& source) {
    Json root;
    // Parser exceptions are turned into SkeletonError with the source in front, so callers need to
    // handle one type for bad data.
    try {
        root = ParseDepthLimited<Json>(text);
    } catch (const JsonTooDeep& e) {
        throw SkeletonError(source + ": " + e.what());
    } catch (const Json::exception& e) {  // also numbers past a double (out_of_range)
        throw SkeletonError(source + ": not valid JSON: " + e.what());
    }
    const Reader reader(source);
    // Valid JSON can also be an array or a bare number; this refuses such a root before members
    // are looked up.
    reader.Object(root, "skeleton");
    auto data = std::make_shared<SkeletonData>();
    data->source = source;
    if (const auto size = root.find("size"); size != root.end()) {
        data->width = reader.Number(*size, "width", 0, "size");
        data->height = reader.Number(*size, "height", 0, "size");
    }
    ReadBones(reader, root, *data);
    ReadSlots(reader, root, *data);
    ReadSkins(reader, root, *data);
    ReadAnimations(reader, root, *data);
    // Needs the skins and the animations complete, hence its place at the end.
    CheckAttachmentNames(reader, *data);
    return data;
}

}  // namespace engine
