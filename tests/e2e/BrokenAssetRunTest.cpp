// A damaged file the game cannot start without must stop the run with exit 1 and one line
// naming the file and where it breaks, never a black screen that exits 0.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "GameProcess.h"

namespace {

namespace fs = std::filesystem;

struct BrokenFile {
    std::string file;    // under the assets folder, as messages name it (no .json)
    std::string damage;  // replaces the file's text
    std::string where;   // the part of the message that places the fault
};

// Lines of `text` that mention `needle`.
int LinesWith(const std::string& text, const std::string& needle) {
    std::istringstream in(text);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        n += line.find(needle) != std::string::npos ? 1 : 0;
    return n;
}

TEST(BrokenAssetRun, ABrokenSceneOrTemplateEndsTheRunNamingTheFile) {
    const BrokenFile cases[] = {
        {"Scenes/Boot", R"({"objects": [{"name": "FrameworkInit", "components": [)",
         "not valid JSON"},
        {"Scenes/Game", R"({"objects": [ {"name": "Floor",)", "not valid JSON"},
        {"Prefabs/HospitalFloor", R"({"name": "HospitalFloor", "children": 5})", "children"},
    };
    for (const BrokenFile& c : cases) {
        SCOPED_TRACE(c.file);
        e2e::TempDir dir;
        const fs::path assets = dir.path() / "assets";
        fs::copy(ACORN_ASSETS_DIR, assets, fs::copy_options::recursive);
        std::ofstream(assets / (c.file + ".json"), std::ios::trunc) << c.damage;

        // Long enough for a first start to play its comic and reach the floor.
        const e2e::GameRun run = e2e::Run(dir.path() / "save", 60, {"--assets", assets.string()});
        EXPECT_EQ(run.status, 1) << run.errors;
        EXPECT_EQ(LinesWith(run.errors, c.file), 1) << run.errors;
        EXPECT_NE(run.errors.find(c.where), std::string::npos) << run.errors;
    }
}

}  // namespace
