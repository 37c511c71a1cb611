#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/core/Vec2.h"
#include "engine/input/KeyCode.h"

// What the bot will do next and why: `kind` names the action in the run report ("coin",
// "publicity", "buy", ...). A tap lands at `screen`, pixels from the bottom-left of the game
// area; with `dragTo` set the finger drags from `screen` to there instead (a scroll), with `key`
// set it is a key press (the back key).
struct TapTarget {
    std::string kind;
    engine::Vec2 screen;
    std::optional<engine::KeyCode> key;
    std::optional<engine::Vec2> dragTo;

    static TapTarget Tap(std::string kind, engine::Vec2 screen) {
        return {std::move(kind), screen, std::nullopt, std::nullopt};
    }
    static TapTarget Drag(std::string kind, engine::Vec2 from, engine::Vec2 to) {
        return {std::move(kind), from, std::nullopt, to};
    }
    static TapTarget Key(std::string kind, engine::KeyCode key) {
        return {std::move(kind), {}, key, std::nullopt};
    }
};
