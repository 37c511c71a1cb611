#pragma once

// The background music (only one).
enum class MusicName {
    bg_lobby = 0,
};
