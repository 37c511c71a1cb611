/*
 * Starts the built game through the shell and judges it by its exit status, its error output and
 * the JSON report it prints. RunGame does one whole run; a TempDir names a save folder for the
 * test, and giving the same folder to two runs makes the second start from what the first saved.
 * The refusal test at the end builds its own command, since it expects an error message and no
 * report.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// When the pipe cannot be opened, status stays -1 and report stays null, so the checks on either
// one fail.
struct GameRun {
    int status = -1;
    nlohmann::json report;
    std::string errors;
};

// Runs the game headless against `dataDir`, reading the report from its standard output.
GameRun RunGame(const std::filesystem::path& dataDir, double seconds,
                const std::string& extra = "") {
    // Beside the save folder, not in it: TempDir does not create the folder, and the shell opens
    // this file before the game starts.
    const std::filesystem::path errFile = dataDir.string() + ".stderr";
    // `extra` goes in unquoted, so that the shell splits it into separate flags.
    const std::string command = std::string(ACORN_BINARY) + " --headless --seconds " +
                                std::to_string(seconds) + " --data-dir '" + dataDir.string() +
                                "' --report - " + extra + " 2>'" + errFile.string() + "'";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    std::string out;
    char buffer[4096];
    size_t n = 0;
    // Read to the end before pclose, which waits for the child: a child blocked on a full pipe
    // would never finish.
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream err(errFile);
    std::stringstream s;
    s << err.rdbuf();
    run.errors = s.str();
    // With exceptions off, output that is not JSON gives a discarded value, for which is_object()
    // is false.
    run.report = nlohmann::json::parse(out, nullptr, false);
    return run;
}

class TempDir {
  public:
    TempDir() {
        // The process id separates test processes running side by side, the counter the folders
        // within one: process 4321 gets acorn-e2e-4321-0, then acorn-e2e-4321-1. Process ids are
        // reused, hence the removal of leftovers.
        path_ = std::filesystem::temp_directory_path() /
                ("acorn-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::remove_all(path_);
    }
    ~TempDir() {
        // The error_code overloads keep a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        std::filesystem::remove(path_.string() + ".stderr", ec);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

void ExpectGameFields(const GameRun& run) {
    // Stops here if there is no report, before the wallet is looked up in something that is not an
    // object.
    ASSERT_TRUE(run.report.is_object()) << run.errors;
    for (const char* key : {"version", "game_seconds", "frames", "scene", "frame_us", "login_day",
                            "wallet", "guide_index", "notify"}) {
        EXPECT_TRUE(run.report.contains(key)) << key;
    }
    for (const char* key : {"silver", "prestige", "gold"})
        EXPECT_TRUE(run.report["wallet"].contains(key)) << key;
    EXPECT_TRUE(run.report["notify"].is_object());
}

// Five seconds end the first run while the comic is still showing, yet the second run on the same
// folder goes straight to the hospital.
TEST(BootRun, TheComicShowsOnceAndTheWalletIsKept) {
    TempDir data;
    const GameRun first = RunGame(data.path(), 5, "--guide off");
    ASSERT_EQ(first.status, 0) << first.errors;
    ExpectGameFields(first);
    EXPECT_EQ(first.report["scene"], "CG");

    const GameRun second = RunGame(data.path(), 5, "--guide off");
    ASSERT_EQ(second.status, 0) << second.errors;
    ExpectGameFields(second);
    EXPECT_EQ(second.report["scene"], "Game");
    EXPECT_EQ(second.report["wallet"], first.report["wallet"]);
    EXPECT_EQ(second.report["guide_index"], 100);
    EXPECT_GE(second.report["login_day"].get<int>(), 1);
}

// Nothing taps here, so the comic has to end by itself within the 40 seconds.
TEST(BootRun, TheComicContinuesToTheHospital) {
    TempDir data;
    const GameRun run = RunGame(data.path(), 40);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.report["scene"], "Game");
}

TEST(BootRun, TheSimulatedLibraryRunsAndTheGuideSwitchIsHeard) {
    TempDir data;
    const GameRun first = RunGame(data.path(), 3, "--sdk sim --guide on");
    ASSERT_EQ(first.status, 0) << first.errors;
    const GameRun second = RunGame(data.path(), 3, "--sdk sim --guide on");
    ASSERT_EQ(second.status, 0) << second.errors;
    EXPECT_EQ(second.report["scene"], "Game");
    // With the guide on, the index is still 0 after the second start; the first test expects 100
    // with it off.
    EXPECT_EQ(second.report["guide_index"], 0);
}

// Numbers that strtod or a plain integer read would take, refused with the flag named.
TEST(BootRun, MalformedNumbersOnTheCommandLineAreRefusedNamingTheFlag) {
    struct Case {
        const char* flags;
        const char* message;
    };
    // The long seed is above 18446744073709551615, the largest unsigned 64-bit value. The last row
    // is a real date, refused for lying beyond the clock's limit; its inner quotes keep date and
    // time one argument.
    for (const Case& c : {
             Case{"--seconds 0x10", "--seconds: expected decimal seconds"},
             Case{"--seconds inf", "--seconds: expected decimal seconds"},
             Case{"--seconds nan", "--seconds: expected decimal seconds"},
             Case{"--seconds 1e3", "--seconds: expected decimal seconds"},
             Case{"--seconds 0.1 --seed 99999999999999999999", "--seed: expected a decimal"},
             Case{"--seconds 0.1 --seed -1", "--seed"},
             Case{"--seconds 0.1 --seed 12abc", "--seed"},
             Case{"--seconds 0.1 --now '9999-12-31 23:58:00'", "--now: the clock may run to"},
         }) {
        SCOPED_TRACE(c.flags);
        TempDir dir;
        const std::string err = dir.path().string() + ".stderr";
        const std::string command = std::string(ACORN_BINARY) + " --headless --data-dir '" +
                                    dir.path().string() + "' " + c.flags + " 2>'" + err +
                                    "' >/dev/null";
        // system returns a wait status like pclose, so the exit code has to be unpacked in the
        // same way.
        const int raw = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2);
        std::ifstream in(err);
        std::stringstream errors;
        errors << in.rdbuf();
        EXPECT_NE(errors.str().find(c.message), std::string::npos) << errors.str();
        // TempDir only names the folder, so finding it here would mean the game had created it
        // before refusing.
        EXPECT_FALSE(std::filesystem::exists(dir.path())) << "nothing was started";
    }
}

}  // namespace
