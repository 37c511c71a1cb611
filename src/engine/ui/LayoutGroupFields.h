/*
 * Binds the scene keys of a layout group to the members of a component type T, which must have the
 * padding, spacing, alignment and child flags named here. A template lets one list serve each
 * group type, and keys are matched to members directly except for padding, which needs its own
 * reader.
 */
#pragma once

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/TextAlignNames.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

// The scene fields both layout groups share; included by their registrations only.
template <class T>
void RegisterLayoutGroupFields(ComponentType<T>& type) {
    type.Custom("padding",
                [](T& g, const Json& v, const FieldContext& ctx) {
                    if (!v.is_array() || v.size() != 4)
                        ctx.Fail("expected [left, right, top, bottom]");
                    // The array order is the member order of RectOffset, so [10, 20, 5, 0] means
                    // left 10, right 20, top 5, bottom 0.
                    g.padding = {fieldio::ReadFloat(v[0], ctx), fieldio::ReadFloat(v[1], ctx),
                                 fieldio::ReadFloat(v[2], ctx), fieldio::ReadFloat(v[3], ctx)};
                })
        .Field("spacing", &T::spacing)
        .Enum("childAlignment", &T::childAlignment, TextAlignNames())
        .Field("childControlWidth", &T::childControlWidth)
        .Field("childControlHeight", &T::childControlHeight)
        .Field("childForceExpandWidth", &T::childForceExpandWidth)
        .Field("childForceExpandHeight", &T::childForceExpandHeight)
        .Field("reverseArrangement", &T::reverseArrangement);
}

}  // namespace engine
