/*
 * Turns script text into commands and replays them as engine input. Load reads a file and hands it
 * to Parse, which checks each line and sorts the commands by time. BeforeFrame, called once a
 * frame, then walks that list with next_ and lets Run inject what is due. A tap or key spans two
 * calls: Run presses and stores the command in pressed_, and the next call releases it before
 * anything else may start.
 */
#include "frontend/ScriptPlayer.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/ReferenceCanvas.h"

namespace frontend {

namespace {

// Later than this a command would never come.
constexpr double kMaxSeconds = 1e9;

constexpr const char* kUsage =
    "expected \"at SECONDS tap X Y\", \"at SECONDS key NAME\" or \"at SECONDS screenshot FILE\"";

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A plain decimal number: from_chars alone would also take "nan", "inf" and hexadecimal.
bool ToNumber(const std::string& text, double& out) {
    // The filter lets "1e3" and "-2" through to the parser; a leading '+' passes here but
    // from_chars refuses it.
    if (text.empty() || text.find_first_not_of("0123456789.-+eE") != std::string::npos) {
        return false;
    }
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, out, std::chars_format::general);
    // Reaching the end rejects leftovers such as "1.5-2", and the error check rejects numbers too
    // large for a double, such as "1e999".
    return error == std::errc() && ptr == end && std::isfinite(out);
}

bool ToKey(const std::string& name, engine::KeyCode& out) {
    // Names are in lower case because Parse lowers the word before looking it up; "back" and
    // "escape" give the same key.
    static const std::pair<const char*, engine::KeyCode> kKeys[] = {
        {"escape", engine::KeyCode::Escape},       {"back", engine::KeyCode::Escape},
        {"backspace", engine::KeyCode::Backspace}, {"return", engine::KeyCode::Return},
        {"space", engine::KeyCode::Space},         {"left", engine::KeyCode::Left},
        {"right", engine::KeyCode::Right},         {"up", engine::KeyCode::Up},
        {"down", engine::KeyCode::Down},           {"f1", engine::KeyCode::F1}};
    for (const auto& [text, key] : kKeys) {
        if (name == text) {
            out = key;
            return true;
        }
    }
    return false;
}

}  // namespace

// The first bad line throws, so a caller gets a complete script or none.
ScriptPlayer ScriptPlayer::Parse(std::string_view text, const std::string& source) {
    ScriptPlayer player;
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        const auto fail = [&](const std::string& problem) {
            throw ScriptError(source + ":" + std::to_string(lineNumber) + ": " + problem);
        };
        // Cut before the line is split, so '#' starts a comment even inside a word and a file name
        // cannot contain one.
        if (const size_t hash = raw.find('#'); hash != std::string::npos)
            raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        // Blank and comment-only lines are skipped after being counted, which keeps the numbers in
        // error messages true to the file.
        if (w.empty())
            continue;
        Command c;
        c.line = lineNumber;
        // Three words are needed before w[1] and w[2] can be read; each verb checks its own exact
        // count below.
        if (w.size() < 3 || Lower(w[0]) != "at")
            fail(kUsage);
        if (!ToNumber(w[1], c.at) || c.at < 0 || c.at > kMaxSeconds)
            fail("\"" + w[1] + "\" is not a time in seconds, 0 or more");
        const std::string verb = Lower(w[2]);
        if (verb == "tap") {
            double x = 0;
            double y = 0;
            if (w.size() != 5 || !ToNumber(w[3], x) || !ToNumber(w[4], y))
                fail("expected \"at SECONDS tap X Y\" with canvas coordinates");
            // Points exactly on the canvas edges are accepted.
            if (x < 0 || y < 0 || x > engine::ReferenceCanvas::kWidth ||
                y > engine::ReferenceCanvas::kHeight)
                fail("the point " + w[3] + " " + w[4] + " lies outside the 1080 x 1920 canvas");
            c.kind = Command::Kind::Tap;
            c.canvasPoint = {static_cast<float>(x), static_cast<float>(y)};
        } else if (verb == "key") {
            if (w.size() != 4 || !ToKey(Lower(w[3]), c.key))
                fail(
                    "expected \"at SECONDS key NAME\" with a key of escape, back, backspace, "
                    "return, space, left, right, up, down or f1");
            c.kind = Command::Kind::Key;
        } else if (verb == "screenshot") {
            if (w.size() != 4)
                fail("expected \"at SECONDS screenshot FILE\" (a file name without spaces)");
            c.kind = Command::Kind::Screenshot;
            c.file = w[3];
        } else {
            fail("unknown command \"" + w[2] + "\": " + kUsage);
        }
        // Reached only by valid commands, since fail throws.
        player.commands_.push_back(c);
    }
    // Stable, so equal times keep their file order: lines at 2, 1 and 2 seconds play as second,
    // first, third.
    std::stable_sort(player.commands_.begin(), player.commands_.end(),
                     [](const Command& a, const Command& b) { return a.at < b.at; });
    return player;
}

ScriptPlayer ScriptPlayer::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ScriptError(path + ": cannot read the script");
    // Read as binary, a line may end in a carriage return; splitting into words drops it as white
    // space.
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

// One scale, taken from the height, serves both axes, and y is flipped. On a screen 960 high the
// scale is 0.5, so canvas point (180, 1700) becomes (90, 960 - 850) = (90, 110).
engine::Vec2 ScriptPlayer::CanvasToScreen(engine::Vec2 canvasPoint) {
    const float scale =
        static_cast<float>(engine::Screen::height()) / engine::ReferenceCanvas::kHeight;
    return {canvasPoint.x * scale,
            static_cast<float>(engine::Screen::height()) - canvasPoint.y * scale};
}

// Call it exactly once a frame, as each call is one half of a press. Two taps due together take
// four frames: press, release, press, release. The small tolerance below lets a command at 1 s run
// on time when summed frame steps land a hair under 1.
void ScriptPlayer::BeforeFrame(double gameTime) {
    if (releaseDue_) {
        // The frame after a press: let go, and take the next command on a later frame.
        releaseDue_ = false;
        if (pressed_.kind == Command::Kind::Tap) {
            // The pointer is placed again so that the release lands on the tapped point, worked
            // out from the screen height of this frame.
            engine::Input::SetMousePosition(CanvasToScreen(pressed_.canvasPoint));
            engine::Input::ReleaseMouse(0);
        } else {
            engine::Input::ReleaseKey(pressed_.key);
        }
        return;
    }
    // Screenshots take no frame of their own; a press does.
    while (next_ < commands_.size() && commands_[next_].at <= gameTime + 1e-9) {
        // next_ moves on before the command runs, so a command is never started twice, even if the
        // capture throws.
        const Command& command = commands_[next_++];
        Run(command);
        if (command.kind != Command::Kind::Screenshot)
            return;
    }
}

void ScriptPlayer::Run(const Command& command) {
    switch (command.kind) {
        case Command::Kind::Tap:
            engine::Input::SetMousePosition(CanvasToScreen(command.canvasPoint));
            engine::Input::PressMouse(0);
            break;
        case Command::Kind::Key:
            engine::Input::PressKey(command.key);
            break;
        case Command::Kind::Screenshot:
            // Without a capture the screenshot does nothing but still counts as played.
            if (capture_)
                capture_(command.file);
            // Leaves without arming a release, since nothing was pressed.
            return;
    }
    // The release comes in a later call, which needs to know what was pressed and where.
    pressed_ = command;
    releaseDue_ = true;
}

}  // namespace frontend
