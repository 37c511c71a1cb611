/*
 * Checks the order in which AssetFolder::Find looks for the game's assets: the environment's
 * folder, the installed layout, an assets folder above the binary, then the source tree the
 * program was built from. The cases are rows of a table, and each builds its folders in a scratch
 * tree and passes paths inside it to the search. Neither the real environment nor the place of the
 * test binary is handed in.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/ChildProcess.h"
#include "frontend/AssetFolder.h"

namespace fs = std::filesystem;
using frontend::AssetFolder;

namespace {

// A scratch tree with an installed copy (usr/bin + usr/share/acorn-clinic), a build tree
// (src/build/dev + src/assets) and a source tree; each asset folder only counts when made.
class AssetTree {
  public:
    fs::path Make(const std::string& relative, bool withScenes = true) {
        const fs::path dir = temp_ / relative;
        // Making the Scenes subfolder creates the asset folder above it as well; without scenes
        // the folder exists but stays empty.
        fs::create_directories(withScenes ? dir / "Scenes" : dir);
        return dir;
    }
    fs::path operator/(const std::string& relative) const { return temp_ / relative; }

  private:
    childprocess::TempDir temp_{"acorn-assets"};
};

TEST(AssetFolder, SearchOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> made;  // asset folders that exist
        const char* environment;
        const char* executable;
        const char* expected;  // empty: none found
    };
    const Case cases[] = {
        {"installed copy",
         {"usr/share/acorn-clinic", "src/assets"},
         "",
         "usr/bin/acorn-clinic",
         "usr/share/acorn-clinic"},
        {"build tree: assets/ in a folder above the binary",
         {"src/assets", "elsewhere/assets"},
         "",
         "src/build/dev/acorn-clinic",
         "src/assets"},
        {"build tree: the nearest assets/ wins",
         {"src/assets", "src/build/assets"},
         "",
         "src/build/dev/acorn-clinic",
         "src/build/assets"},
        {"installed layout before a build tree above it",
         {"usr/share/acorn-clinic", "assets"},
         "",
         "usr/bin/acorn-clinic",
         "usr/share/acorn-clinic"},
        {"ACORN_ASSETS before everything, even when it holds nothing",
         {"usr/share/acorn-clinic"},
         "custom",
         "usr/bin/acorn-clinic",
         "custom"},
        {"the source tree it was built from, when nothing is beside the binary",
         {"source/assets"},
         "",
         "opt/bin/acorn-clinic",
         "source/assets"},
        {"nothing anywhere", {}, "", "opt/bin/acorn-clinic", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new tree for each case, since folders left from an earlier row would be found by a
        // later one.
        AssetTree tree;
        for (const std::string& dir : c.made)
            tree.Make(dir);
        AssetFolder::Search search;
        // An unset value has to stay empty: joining the tree with "" would give the scratch folder
        // itself, which would count as a folder named by the environment.
        search.environment = *c.environment ? (tree / c.environment).string() : "";
        // Just a path: no binary is created there, so the search has to work from the location
        // alone.
        search.executable = tree / c.executable;
        // Set in every case though the folder exists in one row alone, so the "nothing anywhere"
        // row also shows that a build path which does not exist is refused.
        search.builtFrom = tree / "source/assets";
        const fs::path expected = *c.expected ? tree / c.expected : fs::path();
        EXPECT_EQ(AssetFolder::Find(search), expected);
    }
}

// Both folders near the binary exist, one in the installed layout and one as usr/assets above
// usr/bin, yet neither has Scenes, so the search must go on to the source tree.
TEST(AssetFolder, AFolderWithoutScenesIsPassedOver) {
    AssetTree tree;
    tree.Make("usr/share/acorn-clinic", false);
    tree.Make("usr/assets", false);
    const fs::path source = tree.Make("source/assets");
    EXPECT_EQ(AssetFolder::Find({"", tree / "usr/bin/acorn-clinic", source}), source);
}

}  // namespace
