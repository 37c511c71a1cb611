/*
 * Runs the game binary from a scratch install tree and checks which assets folder it takes: the
 * installed one, the ACORN_ASSETS variable's or the --assets flag's. InstalledCopy lays out the
 * tree once, and a table of cases then starts the same copy under different settings. A run that
 * finds its assets must exit with 0 and report its frames; one that does not must exit with 1 and
 * name the bad folder on stderr.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameProcess.h"

namespace fs = std::filesystem;

namespace {

// The binary in PREFIX/bin with the assets in PREFIX/share/acorn-clinic, as an install lays
// them out, far from the source tree's assets/.
class InstalledCopy {
  public:
    InstalledCopy() {
        fs::create_directories(prefix_ / "bin");
        fs::create_directories(prefix_ / "share");
        // A hard link cannot cross file systems, so a failure is taken as an error code here and
        // the binary is copied instead.
        std::error_code ec;
        fs::create_hard_link(ACORN_BINARY, binary(), ec);
        if (ec)
            fs::copy_file(ACORN_BINARY, binary());
        fs::create_directory_symlink(ACORN_ASSETS_DIR, prefix_ / "share/acorn-clinic");
    }
    fs::path binary() const { return prefix_ / "bin/acorn-clinic"; }
    fs::path data() const { return prefix_ / "data"; }

    e2e::GameRun Run(const std::string& environmentAssets,
                     const std::vector<std::string>& extra = {}) const {
        std::vector<std::string> argv = e2e::Command(data(), 1, prefix_ / "report.json", extra);
        argv[0] = binary().string();
        const fs::path errors = prefix_ / "stderr";
        // The cases share one report path, so a report left by the case before could pass for this
        // run's.
        fs::remove(prefix_ / "report.json");
        e2e::GameRun run;
        run.status = e2e::Wait(
            childprocess::Spawn(argv, {{"ACORN_ASSETS", environmentAssets}}, "", errors.string()));
        run.errors = e2e::ReadFile(errors);
        // Exceptions are off: text that is not JSON gives a discarded value, and the caller still
        // gets the status and stderr.
        run.report = nlohmann::json::parse(e2e::ReadFile(prefix_ / "report.json"), nullptr, false);
        return run;
    }

  private:
    e2e::TempDir temp_;
    // Initialised from temp_, so it must stay declared after it.
    fs::path prefix_ = temp_.path() / "prefix";
};

TEST(InstalledLayout, TheBinaryFindsItsAssetsAndTheFlagAndVariableWin) {
    struct Case {
        const char* name;
        const char* environment;
        std::vector<std::string> extra;
        int status;
        const char* errorNames;  // in stderr when the run fails
    };
    const Case cases[] = {
        {"share/acorn-clinic beside bin/", "", {}, 0, ""},
        {"ACORN_ASSETS wins over the installed folder",
         "/nonexistent/assets",
         {},
         1,
         "/nonexistent/assets"},
        {"--assets wins over ACORN_ASSETS",
         "/nonexistent/assets",
         {"--assets", ACORN_ASSETS_DIR},
         0,
         ""},
        {"a wrong --assets is named",
         "",
         {"--assets", "/nonexistent/flag"},
         1,
         "/nonexistent/flag"},
    };
    const InstalledCopy copy;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const e2e::GameRun run = copy.Run(c.environment, c.extra);
        EXPECT_EQ(run.status, c.status) << run.errors;
        if (c.status == 0)
            EXPECT_EQ(run.report.value("frames", 0), 60) << run.errors;
        else
            EXPECT_NE(run.errors.find(c.errorNames), std::string::npos) << run.errors;
    }
}

}  // namespace
