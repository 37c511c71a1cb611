#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Vec3.h"

namespace engine {

// One file's objects read once: names, object fields, component types and setters looked up,
// messages composed. Building from it gives what building from the JSON gives, without the
// lookups and text work per copy. Field values stay JSON; the setters read them at each build.
struct BuildPlan {
    struct ObjectField {
        enum class Kind { Active, Layer, Position, Scale, Rotation };
        Kind kind = Kind::Active;
        bool active = false;
        int layer = 0;
        Vec3 vec;
        float rotation = 0;
    };
    struct ComponentField {
        const ComponentRegistry::Setter* set = nullptr;
        const Json* value = nullptr;
        std::string where;
    };
    struct ComponentStep {
        const ComponentRegistry::TypeInfo* info = nullptr;
        std::vector<ComponentField> fields;
    };
    struct Node {
        std::string name;
        std::vector<ObjectField> fields;
        std::vector<ComponentStep> components;
        std::vector<Node> children;
        // A placed template: `inner` is built, then renamed when `rename`, then `fields` apply.
        std::shared_ptr<const BuildPlan> inner;
        bool rename = false;
    };

    std::string file;
    Node root;
    // Keeps the JSON the component fields point at (a placed template's Prefab); empty when
    // the plan's owner holds it.
    std::shared_ptr<const void> keep;
    // The asset generation the plan was read in; another root means reading it again.
    uint64_t generation = 0;
};

}  // namespace engine
