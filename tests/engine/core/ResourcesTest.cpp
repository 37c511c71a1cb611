#include <gtest/gtest.h>

#include <fstream>

#include "CoreTestSupport.h"
#include "engine/assets/Resources.h"

using namespace engine;

namespace {

// Lookups are remembered, so a file that appears later and a change of folder must still count.
TEST(Resources, FindsFilesAddedLaterAndForgetsOnANewRoot) {
    coretest::TempAssets first;
    const std::filesystem::path firstRoot = Resources::root();
    EXPECT_FALSE(Resources::Exists("Datas/Table"));
    std::filesystem::create_directories(firstRoot / "Datas");
    std::ofstream(firstRoot / "Datas" / "Table.json") << "[]";
    EXPECT_TRUE(Resources::Exists("Datas/Table")) << "added after a miss";
    EXPECT_EQ(Resources::Resolve("Datas/Table"), firstRoot / "Datas" / "Table.json");

    coretest::TempAssets second;
    EXPECT_FALSE(Resources::Exists("Datas/Table")) << "the old folder's answer is gone";
}

}  // namespace
