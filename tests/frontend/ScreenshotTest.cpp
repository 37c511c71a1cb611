/*
 * Runs the real game binary headless in a child process and judges it from outside, by its exit
 * status, its printed output and the screenshot it writes. The scratch folder changes the resource
 * root of the test process alone; the child learns of the folder through its arguments.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "FrontendTestSupport.h"

namespace {

struct GameRun {
    int status;
    std::string output;
};

// A shell runs the command, so env is a list of assignments before the program, and stderr is
// joined to stdout to catch error messages. Status -1 means that the pipe could not be opened or
// that the child did not exit normally, for instance when a signal ended it.
GameRun RunGame(const std::string& env, const std::string& args) {
    const std::string command = env + " " + ACORN_BINARY + " " + args + " 2>&1";
    GameRun run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    std::array<char, 512> buffer{};
    // Read to the end before pclose, so the child is not stopped by a full or closed pipe while it
    // still prints.
    while (fgets(buffer.data(), buffer.size(), pipe) != nullptr)
        run.output += buffer.data();
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(Screenshot, HeadlessRunsWriteTheLastFrameAtTheWindowSize) {
    fronttest::ScratchAssets scratch;  // a fresh folder for the picture and the saves
    const auto png = scratch.root() / "out.png";
    const GameRun run =
        RunGame("ACORN_START_SCENE=Demo", "--headless --seconds 0.5 --window 300x400 --data-dir " +
                                              (scratch.root() / "data").string() +
                                              " --screenshot " + png.string());
    // Stops here with the game's own output when the run failed, as there may be no picture to
    // load.
    ASSERT_EQ(run.status, 0) << run.output;
    SDL_Surface* shot = IMG_Load(png.c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 300);
    EXPECT_EQ(shot->h, 400);
    // 300 x 400 letterboxes to a 225 x 400 viewport from x 37: black bars, a drawn middle.
    const auto bar = fronttest::PixelAt(shot, 10, 200);
    EXPECT_EQ(bar.r + bar.g + bar.b, 0);
    const auto middle = fronttest::PixelAt(shot, 150, 200);
    // Shows that something was drawn without tying the test to the look of the scene.
    EXPECT_GT(middle.r + middle.g + middle.b, 0);
    SDL_FreeSurface(shot);
}

TEST(Screenshot, AnUnknownStartSceneOrAnUnwritableFileIsNamed) {
    fronttest::ScratchAssets scratch;
    const std::string data = " --data-dir " + (scratch.root() / "data").string();
    const GameRun noScene = RunGame("ACORN_START_SCENE=Nowhere", "--headless --seconds 0" + data);
    EXPECT_EQ(noScene.status, 1);
    EXPECT_NE(noScene.output.find("ACORN_START_SCENE=Nowhere: no such scene"), std::string::npos)
        << noScene.output;
    // The scene is valid here, so the failure has to come from the screenshot path, whose folder
    // does not exist.
    const GameRun badFile = RunGame(
        "ACORN_START_SCENE=Demo", "--headless --seconds 0 --screenshot /no/such/dir/x.png" + data);
    EXPECT_EQ(badFile.status, 1);
    EXPECT_NE(badFile.output.find("/no/such/dir/x.png"), std::string::npos) << badFile.output;
}

}  // namespace
