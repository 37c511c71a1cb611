// Every skeleton we ship loads, names only images that exist, and has the animations the game
// plays on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/skeletal/SkeletonError.h"
#include "engine/skeletal/SkeletonLoader.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The build has to define the macro as a path string; the skeleton and image paths below all start
// from it.
const fs::path kAssets = ACORN_ASSETS_DIR;

// Searches subfolders too and returns the files in whatever order the file system gives them. The
// iterator would throw on a missing folder, so that case returns an empty list, which the caller
// treats as a failure.
std::vector<fs::path> SkeletonFiles() {
    std::vector<fs::path> files;
    if (!fs::exists(kAssets / "Skeletons"))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(kAssets / "Skeletons")) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    return files;
}

// Image names in a skeleton carry no extension: Fig/body is found as Fig/body.svg or Fig/body.png,
// and either one is enough.
bool ImageExists(const std::string& image) {
    return fs::exists(kAssets / (image + ".svg")) || fs::exists(kAssets / (image + ".png"));
}

TEST(SkeletonAssetsTest, EverySkeletonLoadsAndItsImagesExist) {
    const auto files = SkeletonFiles();
    // With no files the loop would check nothing and the test would pass.
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        std::shared_ptr<const SkeletonData> data;
        try {
            data = SkeletonLoader::LoadFile(file.string());
        } catch (const SkeletonError& e) {
            ADD_FAILURE() << e.what();
            // The failure is recorded and the loop goes on, so one run reports each broken file.
            // No data was loaded, so the checks below must be skipped.
            continue;
        }
        for (const SkinData& skin : data->skins) {
            // Attachments are grouped by slot index, which is why the message looks the slot's
            // name up in data->slots.
            for (const auto& [slot, attachments] : skin.attachments) {
                for (const auto& [name, att] : attachments) {
                    EXPECT_TRUE(ImageExists(att.image))
                        << "skin " << skin.name << ", slot " << data->slots[slot].name
                        << ": no image " << att.image;
                }
            }
        }
        for (const AnimationData& animation : data->animations) {
            EXPECT_GT(animation.duration, 0) << animation.name;
        }
    }
}

// Builds a map from skeleton name to the animations it must have, then loads each skeleton and
// looks them up. Animations beyond those listed are allowed.
TEST(SkeletonAssetsTest, FiguresHaveTheAnimationsTheGamePlays) {
    const std::vector<std::string> walkers = {"daiji", "zoulu", "daiji_xin", "zoulu_xin"};
    const std::vector<std::string> patient = {"daiji",  "zoulu", "daiji_xin", "zoulu_xin",
                                              "zuozhe", "qili",  "zhiliao"};
    // These names are added to the four in walkers: Staff/baoan needs five in all, and an empty
    // list means just the four. Staff/yisheng repeats daiji, which only looks it up twice.
    const std::map<std::string, std::vector<std::string>> extra = {
        {"Staff/shouyinyuan", {"shouqian"}},
        {"Staff/qingjiegong", {"saodi"}},
        {"Staff/baoan", {"da"}},
        {"Staff/daozhenyuan", {"shuabao"}},
        {"Staff/qiantai", {"tukouhong"}},
        {"Staff/yisheng", {"daiji", "kanzhen"}},
        {"Visitors/xiaotou", {"touqian"}},
        {"Visitors/yinao", {"beida"}},
        {"Visitors/tuhao", {"saqian"}},
        {"Visitors/yiyaodaibiao", {}},
    };
    const std::vector<std::string> patients = {"tuzi",    "xiong", "huli",     "songshu",
                                               "mao",     "zhu",   "xiongmao", "ciwei",
                                               "daxiang", "houzi", "qie",      "changjinglu"};
    std::map<std::string, std::vector<std::string>> wanted;
    for (const std::string& p : patients)
        wanted["Patients/" + p] = patient;
    for (const auto& [name, names] : extra) {
        wanted[name] = walkers;
        wanted[name].insert(wanted[name].end(), names.begin(), names.end());
    }
    wanted["Effects/xuanchuan"] = {"chuxian", "xuanchuan", "xiaoshi"};
    wanted["Effects/upgrade"] = {"animation"};
    wanted["Effects/clean"] = {"animation"};
    wanted["Effects/clickfinish"] = {"animation"};
    wanted["Effects/rest"] = {"animation"};
    wanted["Comic/cg"] = {"1", "2", "3", "4"};
    // The first use of the key creates an empty list. Levels 1 to 4 then add two names each, from
    // daiji1 and shengchan1 to daiji4 and shengchan4.
    for (int level = 1; level <= 4; ++level) {
        wanted["Facilities/zhiyaoji"].push_back("daiji" + std::to_string(level));
        wanted["Facilities/zhiyaoji"].push_back("shengchan" + std::to_string(level));
    }
    for (int level = 1; level <= 3; ++level) {
        wanted["Facilities/diaodeng"].push_back("daiji" + std::to_string(level) + "_liang");
        wanted["Facilities/diaodeng"].push_back("daiji" + std::to_string(level) + "_an");
    }
    for (const auto& [name, names] : wanted) {
        const fs::path file = kAssets / "Skeletons" / (name + ".json");
        // A missing file ends the whole test here, before LoadFile can throw. A missing animation
        // is only recorded, so the rest are still checked.
        ASSERT_TRUE(fs::exists(file)) << file;
        const auto data = SkeletonLoader::LoadFile(file.string());
        for (const std::string& animation : names) {
            EXPECT_NE(data->FindAnimation(animation), nullptr) << name << ": " << animation;
        }
    }
    // This effect has a single animation in the map above but is also needed in four skins, so
    // those are checked separately.
    const auto finish =
        SkeletonLoader::LoadFile((kAssets / "Skeletons/Effects/clickfinish.json").string());
    for (const char* skin : {"chuandan", "zhaopai", "dianshi", "wangluo"}) {
        EXPECT_NE(finish->FindSkin(skin), nullptr) << skin;
    }
}

}  // namespace
}  // namespace engine
