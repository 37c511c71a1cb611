#pragma once

#include <string>

namespace frontend {

// A font file and the face inside it (.ttc files hold several).
struct FontFile {
    std::string path;
    int index = 0;
};

// Finds the CJK font the game's texts are drawn with: the file named by ACORN_FONT when set,
// else WenQuanYi Micro Hei (or another font covering Chinese) through fontconfig.
class FontLocator {
  public:
    static constexpr const char* kEnvironmentVariable = "ACORN_FONT";

    // Throws FrontendError saying what to install when no usable font is found.
    static FontFile Find();
    // Looks `family` up through fontconfig; the face must cover Chinese. Empty path if none;
    // FrontendError when fontconfig itself cannot be loaded.
    static FontFile FindFamily(const std::string& family);
};

}  // namespace frontend
