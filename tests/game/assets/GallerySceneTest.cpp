// The gallery pages place every picture and play every animation: each must load cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace {

TEST(GalleryScenes, EveryPageLoadsWithoutAnError) {
    engine::Resources::SetRoot(ACORN_ASSETS_DIR);
    std::vector<std::string> errors;
    engine::Log::SetSink([&errors](engine::Log::Level level, std::string_view line) {
        if (level == engine::Log::Level::Error)
            errors.emplace_back(line);
    });
    int pages = 0;
    // Pages are numbered from 1 without gaps, since the loop stops at the first number that has no
    // file: with Gallery1, Gallery2 and Gallery4, two pages would be tested and the count below
    // would fail.
    for (int n = 1; std::filesystem::exists(std::filesystem::path(ACORN_ASSETS_DIR) / "Scenes" /
                                            ("Gallery" + std::to_string(n) + ".json"));
         ++n) {
        engine::Engine engine;
        const std::string name = "Gallery" + std::to_string(n);
        engine::SceneManager::LoadScene(name);
        for (int frame = 0; frame < 10; ++frame)
            engine.Step(1.0 / 60);
        ASSERT_NE(engine::SceneManager::GetSceneByName(name), nullptr) << name;
        // A page must have at least three root objects, so a scene that loads nearly empty fails
        // even when it logs nothing.
        EXPECT_GT(engine::SceneManager::GetSceneByName(name)->rootCount(), 2u) << name;
        ++pages;
    }
    engine::Log::SetSink({});
    EXPECT_GE(pages, 3) << "tools/gallery/make_gallery.py writes the pages";
    // The text after the check is built only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
