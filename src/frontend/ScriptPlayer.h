#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/KeyCode.h"

namespace frontend {

// A bad script: the message names the file and the line.
class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Plays a script of timed input into engine::Input, for runs without a player (--script).
// One command a line, times in seconds of game time, '#' starts a comment:
//
//   at 1.5 tap 180 1700         press and release at a point of the 1080 x 1920 canvas
//                               (origin top-left), the release one frame after the press
//   at 3 key escape             a key down and up (escape or back, backspace, return, space,
//                               left, right, up, down, f1)
//   at 4 screenshot shot.png    the last drawn frame as PNG
//
// Lines may come in any order; commands due at once run one a frame, in time order and then
// file order.
class ScriptPlayer {
  public:
    using Capture = std::function<void(const std::string& file)>;

    struct Command {
        enum class Kind { Tap, Key, Screenshot };
        double at = 0;
        Kind kind = Kind::Tap;
        engine::Vec2 canvasPoint;  // Tap: top-left origin
        engine::KeyCode key = engine::KeyCode::Escape;
        std::string file;  // Screenshot
        int line = 0;
    };

    // Throws ScriptError naming `source` and the line at fault.
    static ScriptPlayer Parse(std::string_view text, const std::string& source);
    // Throws ScriptError naming the file when it cannot be read.
    static ScriptPlayer Load(const std::string& path);

    void SetCapture(Capture capture) { capture_ = std::move(capture); }
    // Feeds this frame's input; call after Input::BeginFrame and before the engine's step.
    void BeforeFrame(double gameTime);
    // Every command has run (and the last tap or key has been released).
    bool finished() const { return next_ >= commands_.size() && !releaseDue_; }
    const std::vector<Command>& commands() const { return commands_; }

    // A canvas point (top-left origin) as a screen point of engine::Input (bottom-left origin).
    static engine::Vec2 CanvasToScreen(engine::Vec2 canvasPoint);

  private:
    void Run(const Command& command);

    std::vector<Command> commands_;
    size_t next_ = 0;
    Capture capture_;
    // A tap or key pressed last frame is released in this one.
    bool releaseDue_ = false;
    Command pressed_;
};

}  // namespace frontend
