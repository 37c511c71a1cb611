// libFuzzer target: arbitrary bytes as a skeleton file. A bad file must end in SkeletonError;
// a file that loads must play every animation of every skin and pose it without reading past
// its bones, slots or keys.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/skeletal/SkeletonError.h"
#include "engine/skeletal/SkeletonLoader.h"
#include "engine/skeletal/SkeletonPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<const engine::SkeletonData> skeleton;
    try {
        skeleton = engine::SkeletonLoader::Parse(text, "fuzz.json");
    } catch (const engine::SkeletonError&) {
        return 0;
    }
    std::vector<engine::SkeletonDrawItem> items;
    for (const auto& skin : skeleton->skins) {
        for (const auto& animation : skeleton->animations) {
            engine::SkeletonPlayer player;
            player.Load(skeleton, skin.name, animation.name, true, 1.0f);
            for (const float step : {0.0f, 0.1f, 0.5f, 3.0f}) {
                player.Update(step);
                items.clear();
                player.CollectDrawItems(engine::Matrix2D(), engine::Color(), items);
            }
        }
    }
    return 0;
}
