/*
 * Turns argv into an AppOptions with CLI11. The two folder defaults are worked out first, then
 * each option is bound either to a field of the struct or to a local, with validators that check
 * the typed text before it is converted. After a successful parse the locals for seed, bot profile
 * and window size are copied into the struct. Help, version and parse errors end the process here,
 * so a caller that gets a result back can go on with options that passed their checks.
 */
#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/AppOptions.h"
#include "engine/core/DateTime.h"
#include "frontend/AssetFolder.h"
#include "game/debug/BotProfile.h"

#ifndef ACORN_VERSION
#define ACORN_VERSION "0.0.0"
#endif
#ifndef ACORN_DEFAULT_ASSETS_DIR
#define ACORN_DEFAULT_ASSETS_DIR "assets"
#endif

namespace {

// An empty variable counts as unset. With HOME=/home/a and no XDG_DATA_HOME the result is
// /home/a/.local/share/acorn-clinic; with neither, the folder is relative to the working
// directory.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] != '\0') {
        return (std::filesystem::path(xdg) / "acorn-clinic").string();
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return (std::filesystem::path(home) / ".local/share/acorn-clinic").string();
    }
    return "acorn-clinic-data";
}

// The result is not checked here: an empty path is passed on, and GameSession::Start refuses it.
std::string DefaultAssetsDir() {
    return frontend::AssetFolder::Find(ACORN_DEFAULT_ASSETS_DIR).string();
}

// --help prints this below the options. ACORN_START_SCENE is read later, in GameSession::Start.
constexpr const char* kEnvironmentHelp =
    "Environment:\n"
    "  ACORN_ASSETS=DIR        the asset folder, like --assets (which wins)\n"
    "  ACORN_FONT=FILE         draw text with this .ttf/.ttc instead of the one fontconfig finds\n"
    "  ACORN_START_SCENE=NAME  start in assets/Scenes/NAME.json instead of the boot scene\n"
    "  ACORN_BOT_TRACE=1       with --autoplay, write every action of the bot to stderr\n"
    "Keys: F11 or Alt+Enter full screen; Escape or Backspace closes a window, else quits.\n";

// True when `text` has the shape of `pattern`, where '9' stands for any digit.
bool Shaped(const std::string& text, const std::string& pattern) {
    // Equal lengths come first because the loop indexes `pattern` by positions in `text`.
    if (text.size() != pattern.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (pattern[i] == '9' ? !digit : text[i] != pattern[i])
            return false;
    }
    return true;
}

// Two to five digits on each side of the 'x'. "540x960" has x = 3 and 7 - 3 - 1 = 3 digits after
// it; "5x960" fails with x = 1. The upper limit keeps both numbers within what std::stoi can
// return.
bool IsWindowSize(const std::string& text) {
    const size_t x = text.find('x');
    if (x == std::string::npos || x < 2 || x > 5 || text.size() - x - 1 < 2 ||
        text.size() - x - 1 > 5) {
        return false;
    }
    // A second 'x' is refused here, since only the first one is exempt from the digit test.
    for (size_t i = 0; i < text.size(); ++i) {
        if (i != x && (text[i] < '0' || text[i] > '9'))
            return false;
    }
    return true;
}

// Digits with at most one decimal point; strtod would also read "0x10", "inf" and "nan".
bool IsDecimalSeconds(const std::string& text) {
    // ".5" and "5." pass. A minus sign does not, so the -1 that means "no limit" cannot be typed.
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos ||
        std::count(text.begin(), text.end(), '.') > 1 || text == ".") {
        return false;
    }
    const double seconds = std::strtod(text.c_str(), nullptr);
    return seconds >= 0 && seconds <= 1e9;
}

bool IsSeed(const std::string& text) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // All three tests are needed: "12abc" converts without an error but stops before `end`, and
    // 18446744073709551616 sets an out-of-range error.
    return !text.empty() && error == std::errc() && ptr == end;
}

[[noreturn]] void Fail(const std::string& line) {
    std::fprintf(stderr, "acorn-clinic: %s\n", line.c_str());
    std::exit(2);
}

}  // namespace

AppOptions ParseCommandLine(int argc, char** argv) {
    AppOptions o;
    // Must precede the add_option calls: capture_default_str copies the value the field holds at
    // that moment into the help text.
    o.dataDir = DefaultDataDir();
    o.assetsDir = DefaultAssetsDir();

    CLI::App app{"Acorn Clinic (橡子诊所): an idle hospital for a forest of animals.",
                 "acorn-clinic"};
    app.set_version_flag("--version", std::string("acorn-clinic ") + ACORN_VERSION);
    app.footer(kEnvironmentHelp);
    std::string window;
    uint64_t seed = 0;

    app.add_option("--data-dir", o.dataDir, "Save folder")->capture_default_str();
    app.add_option("--assets", o.assetsDir, "Asset folder")->capture_default_str();
    app.add_flag("--headless", o.headless, "No window: fixed 1/60 s steps, as fast as possible");
    // A validator returns an empty string to accept the value, or else the message for the error
    // line.
    app.add_option("--seconds", o.seconds, "Stop after this many seconds of game time")
        ->check(CLI::Validator(
            [](std::string& v) -> std::string {
                return IsDecimalSeconds(v) ? "" : "expected decimal seconds, 0 to 1000000000";
            },
            "SECONDS"));
    auto* seedOpt = app.add_option("--seed", seed, "Seed of the random source")
                        ->check(CLI::Validator(
                            [](std::string& v) -> std::string {
                                return IsSeed(v) ? ""
                                                 : "expected a decimal number, 0 to "
                                                   "18446744073709551615";
                            },
                            "N"));
    app.add_option("--now", o.now, "Start of the device clock, \"YYYY-MM-DD HH:MM:SS\"")
        ->check(CLI::Validator(
            [](std::string& v) -> std::string {
                // Shape alone lets 2024-13-45 through; the calendar check below it catches that.
                if (!Shaped(v, "9999-99-99 99:99:99"))
                    return "expected \"YYYY-MM-DD HH:MM:SS\"";
                const auto time = engine::DateTime::TryParseIso(v);
                if (!time)
                    return "no such date-time: " + v;
                // Shifts and cool-downs are counted ahead of the clock: the last year is kept
                // free, so no date past the calendar's end is ever stored.
                return *time <= engine::DateTime(9998, 12, 31, 23, 59, 59)
                           ? ""
                           : "the clock may run to 9998-12-31 23:59:59 at the latest";
            },
            "DATETIME"));
    app.add_option("--guide", o.guide, "Tutorial on or off")->check(CLI::IsMember({"on", "off"}));
    app.add_option("--sdk", o.sdk, "Publisher library: none or sim")
        ->check(CLI::IsMember({"none", "sim"}));
    app.add_option("--screenshot", o.screenshot, "Write the last frame as PNG");
    app.add_option("--report", o.report, "Write a JSON report at the end (FILE or -)");
    app.add_option("--script", o.script, "Play a script of timed taps and keys")
        ->check(CLI::ExistingFile);
    std::string profile;
    // The value is optional. A bare --autoplay arrives as empty text, which the validator has to
    // accept.
    auto* autoplayOpt =
        app.add_option("--autoplay", profile,
                       "Let the built-in player play: steady (the default) or casual (two "
                       "minutes every four hours)")
            ->expected(0, 1)
            ->check(CLI::Validator(
                [](std::string& v) -> std::string {
                    return v.empty() || BotProfileNamed(v) ? "" : "expected steady or casual";
                },
                "PROFILE"));
    app.add_option("--window", window, "Window size WxH")
        ->check(CLI::Validator(
            [](std::string& v) -> std::string {
                return IsWindowSize(v) ? "" : "expected WxH, e.g. 540x960";
            },
            "WxH"));
    app.add_flag("--fullscreen", o.fullscreen, "Full screen window");
    app.add_option("--lang", o.lang, "Language of the texts for this run: zh or en")
        ->check(CLI::IsMember({"zh", "en"}));
    app.add_flag("--debug", o.debug, "Show the developer panel");
    auto* exportOpt =
        app.add_option("--export-save", o.exportSave, "Write the whole progress to FILE and exit");
    // Given together, the two are a parse error; GameSession::Start would otherwise export and
    // ignore the import.
    app.add_option("--import-save", o.importSave,
                   "Replace the progress with the one in FILE (checked first) and exit")
        ->check(CLI::ExistingFile)
        ->excludes(exportOpt);

    // Help and version are exceptions derived from ParseError, so their handlers must stand before
    // the general one, or --help would exit with 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::printf("%s", app.help().c_str());
        std::exit(0);
    } catch (const CLI::CallForVersion&) {
        std::printf("%s\n", app.version().c_str());
        std::exit(0);
    } catch (const CLI::ParseError& e) {
        Fail(e.what());
    }
    // The count decides, not the value, because 0 is a valid seed.
    if (seedOpt->count() > 0)
        o.seed = seed;
    // `profile` stays empty for a bare --autoplay, so only the count tells that the flag was
    // given; botProfile then keeps "steady".
    o.autoplay = autoplayOpt->count() > 0;
    if (!profile.empty())
        o.botProfile = profile;
    if (!window.empty()) {
        // IsWindowSize has already ensured one 'x' with digits on both sides, so "540x960" splits
        // into 540 and 960 and std::stoi has no cause to throw.
        const size_t x = window.find('x');
        o.windowWidth = std::stoi(window.substr(0, x));
        o.windowHeight = std::stoi(window.substr(x + 1));
    }
    return o;
}
