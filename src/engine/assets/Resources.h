#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Assets by resource path: "Prefabs/Coin" is assets/Prefabs/Coin.json, "Textures/Scene/a/1"
// is assets/Textures/Scene/a/1.svg. The extension is found, not written.
class Resources {
  public:
    using Preloader = std::function<void(const std::filesystem::path& file)>;

    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& root();

    // The file behind a resource path, trying the path as written and then the known
    // extensions; nullopt when nothing is there.
    static std::optional<std::filesystem::path> Resolve(std::string_view path);
    static bool Exists(std::string_view path);
    // Text of a resource (cached); nullopt when missing.
    static std::optional<std::string> LoadText(std::string_view path);

    // Front ends register loaders by extension (".svg", ".ogg") so that background scene
    // loads can warm their caches step by step.
    static void RegisterPreloader(const std::string& extension, Preloader preloader);
    static void Preload(std::string_view path);
    static void ClearCache();
    // Changes whenever the root is set or the caches cleared: what was read before may be stale.
    static uint64_t generation();

  private:
    static std::optional<std::filesystem::path> Find(std::string_view path);
};

}  // namespace engine
