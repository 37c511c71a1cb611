// libFuzzer target: arbitrary bytes as a scene file and a template it may place. The input is
// split at the first "\n---\n": the scene (Scenes/Fuzz.json) before it, the template
// (Prefabs/Fuzz.json) after it, so templates that place themselves can be found. Every engine
// component is registered. A bad file must end in SceneLoadError naming it, never a crash, a
// hang or a stack overflow.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/SceneLoadError.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "tools/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find("\n---\n");
    fuzz::WriteAsset("Scenes/Fuzz.json", input.substr(0, split));
    fuzz::WriteAsset("Prefabs/Fuzz.json", split == std::string_view::npos
                                              ? std::string_view("{}")
                                              : input.substr(split + 5));
    engine::Engine engine;
    engine::Scene scene("Fuzz");
    try {
        engine::SceneLoader::CollectResources("Scenes/Fuzz");
        engine::SceneLoader::BuildScene(scene, "Scenes/Fuzz");
    } catch (const engine::SceneLoadError&) {
    }
    return 0;
}
