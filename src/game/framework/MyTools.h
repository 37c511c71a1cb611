#pragma once

#include <optional>
#include <string_view>

// Small checks shared across the game.
class MyTools {
  public:
    // The publisher's library is in use: the tuning flag isUseSdk is set and a library is
    // there to call (the desktop build has one only with --sdk sim). Every call into the
    // library is guarded by it.
    static bool IsPhonePlatform();

    // "True" or "False" in any case, as the library's messages carry them; nullopt otherwise.
    static std::optional<bool> ParseBool(std::string_view text);
};
