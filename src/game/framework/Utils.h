#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

// Enumeration names and lookups of components and resources.
//
//   auto* ring = Utils::Find<engine::Image>(&transform(), "i_progressBack/i_progress");
//   auto icon = Utils::GetRes<engine::Prefab>("Prefabs/UI/IconFly");
class Utils {
  public:
    // The value's name ("PlayerSilver", "Setting"); the number as text outside the list. Each
    // enumeration names its values beside its own definition (EnumName), so this header needs
    // none of them.
    template <class E>
    static std::string GetNameFromEnum(E value) {
        return EnumName(value);
    }

    // The component T of the child at `path` (the transform itself for an empty path); null
    // when the transform, the child or the component is missing.
    template <class T>
    static T* Find(const engine::Transform* transform, std::string_view path = "") {
        if (transform == nullptr)
            return nullptr;
        const engine::Transform* at = path.empty() ? transform : transform->Find(path);
        return at != nullptr ? at->gameObject().GetComponent<T>() : nullptr;
    }

    // A template (engine::Prefab) or a text (std::string) by resource path; null when missing.
    template <class T>
    static std::shared_ptr<const T> GetRes(std::string_view path) {
        if constexpr (std::is_same_v<T, engine::Prefab>) {
            return engine::Prefab::Load(std::string(path));
        } else {
            static_assert(std::is_same_v<T, std::string>, "GetRes knows templates and texts");
            std::optional<std::string> text = engine::Resources::LoadText(path);
            return text ? std::make_shared<const std::string>(std::move(*text)) : nullptr;
        }
    }
};
