// The command line through the game's own parser: what it accepts and what it refuses.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace {

// Builds the argument array main would get, with the program name in front: {"--seed", "7"} gives
// a count of 3. The strings are taken by value because argv needs writable characters that stay
// alive during the call.
AppOptions Parse(std::vector<std::string> args) {
    // Must precede the loop below: inserting moves the strings, and pointers taken earlier could
    // dangle.
    args.insert(args.begin(), "acorn-clinic");
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, AcceptedValuesReachTheirOptions) {
    // Each row is parsed afresh, and its predicate looks only at the options it names.
    struct Case {
        std::vector<std::string> args;
        std::function<bool(const AppOptions&)> holds;
    };
    // The row without arguments pins the defaults: negative seconds and an empty seed mean "not
    // given", which keeps them apart from the accepted value 0 tested below.
    const std::vector<Case> cases = {
        {{}, [](const AppOptions& o) { return !o.headless && o.seconds < 0 && !o.seed; }},
        {{"--seconds", "0"}, [](const AppOptions& o) { return o.seconds == 0; }},
        {{"--seconds", "12.5"}, [](const AppOptions& o) { return o.seconds == 12.5; }},
        {{"--seed", "7"}, [](const AppOptions& o) { return o.seed == 7u; }},
        {{"--seed", "0"}, [](const AppOptions& o) { return o.seed == 0u; }},
        {{"--now", "2024-02-29 23:59:59"},
         [](const AppOptions& o) { return o.now == "2024-02-29 23:59:59"; }},
        {{"--guide", "on"}, [](const AppOptions& o) { return o.guide == "on"; }},
        {{"--guide", "off"}, [](const AppOptions& o) { return o.guide == "off"; }},
        {{"--sdk", "sim"}, [](const AppOptions& o) { return o.sdk == "sim"; }},
        {{"--window", "720x1280"},
         [](const AppOptions& o) { return o.windowWidth == 720 && o.windowHeight == 1280; }},
        {{"--window", "10x10"},
         [](const AppOptions& o) { return o.windowWidth == 10 && o.windowHeight == 10; }},
        {{"--headless", "--autoplay", "--fullscreen"},
         [](const AppOptions& o) {
             // The profile after --autoplay is optional: followed by another flag it becomes
             // "steady", and --fullscreen is still read as a flag.
             return o.headless && o.autoplay && o.botProfile == "steady" && o.fullscreen;
         }},
        {{"--autoplay", "casual", "--seconds", "5"},
         [](const AppOptions& o) {
             return o.autoplay && o.botProfile == "casual" && o.seconds == 5;
         }},
        {{"--autoplay", "steady"},
         [](const AppOptions& o) { return o.autoplay && o.botProfile == "steady"; }},
        {{"--seconds", "5"}, [](const AppOptions& o) { return !o.autoplay; }},
        {{"--report", "-", "--data-dir", "/tmp/x"},
         [](const AppOptions& o) { return o.report == "-" && o.dataDir == "/tmp/x"; }},
    };
    for (const Case& c : cases) {
        // Names the failing row by its arguments; it is empty for the defaults row.
        std::string line;
        for (const std::string& a : c.args)
            line += a + " ";
        EXPECT_TRUE(c.holds(Parse(c.args))) << line;
    }
}

// A refusal ends the process, so EXPECT_EXIT parses each row in a child process and checks its
// exit code and its stderr.
TEST(CommandLineDeathTest, RefusedValuesExitWithTwoNamingTheFlag) {
    struct Case {
        std::vector<std::string> args;
        // Searched for in the child's stderr as a regular expression, so other text may surround
        // it.
        const char* named;
    };
    // Several rows sit just beyond an accepted one: February 29 is refused for 2023 but taken for
    // the leap year 2024, and a width of 1 is refused where 10 passes. The last row is a flag the
    // parser does not know.
    const std::vector<Case> cases = {
        {{"--seconds", "-1"}, "--seconds"},
        {{"--seconds", "ten"}, "--seconds"},
        {{"--seconds", "5s"}, "--seconds"},
        {{"--seed", "-3"}, "--seed"},
        {{"--seed", "x"}, "--seed"},
        {{"--now", "2024-05-01"}, "--now"},
        {{"--now", "2023-02-29 10:00:00"}, "--now"},
        {{"--now", "2024-05-01 25:00:00"}, "--now"},
        {{"--guide", "maybe"}, "--guide"},
        {{"--sdk", "real"}, "--sdk"},
        {{"--autoplay", "lazy"}, "--autoplay"},
        {{"--window", "540"}, "--window"},
        {{"--window", "1x960"}, "--window"},
        {{"--window", "540x960x2"}, "--window"},
        {{"--script", "/no/such/script"}, "--script"},
        {{"--colour"}, "--colour"},
    };
    // In this style the child starts the test binary anew and runs up to the statement, instead of
    // going on from a bare fork, which is unreliable once threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Case& c : cases)
        EXPECT_EXIT(Parse(c.args), ::testing::ExitedWithCode(2), c.named) << c.args.front();
}

}  // namespace
