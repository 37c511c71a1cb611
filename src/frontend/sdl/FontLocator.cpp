/*
 * Settles which font file and face the texts use. Find takes the file named by the environment
 * variable if there is one, and otherwise asks FindFamily, which queries fontconfig and tests the
 * match for a Chinese character. FindFamily reports "nothing suitable" as an empty path, which
 * Find turns into an error telling the user what to do.
 */
#include "frontend/sdl/FontLocator.h"

#ifndef __EMSCRIPTEN__
#include "frontend/sdl/FontConfigLibrary.h"
#endif

#include <cstdlib>
#include <filesystem>

#include "frontend/sdl/FrontendError.h"

namespace frontend {

namespace {
constexpr const char* kFamily = "WenQuanYi Micro Hei";

std::string Missing() {
    return std::string(
               "no Chinese font found: install one with 'apt install fonts-wqy-microhei'"
               " (or set ") +
           FontLocator::kEnvironmentVariable + " to a .ttf/.ttc file)";
}
}  // namespace

#ifdef __EMSCRIPTEN__
// A page has no fonts to look up: it ships its own, named by ACORN_FONT.
FontFile FontLocator::FindFamily(const std::string&) {
    // The empty path makes Find throw unless the environment variable names a font.
    return {};
}
#else
FontFile FontLocator::FindFamily(const std::string& family) {
    constexpr FcChar32 kProbe = 0x6A61;  // 橡, the first character of the game's name
    FontFile found;
    std::string error;
    const FontConfigLibrary* fc = FontConfigLibrary::Get(error);
    // An unloadable library throws, unlike a font that is not found, because the remedy is
    // different.
    if (fc == nullptr)
        throw FrontendError(error + " (apt install fontconfig, or set " + kEnvironmentVariable +
                            " to a .ttf/.ttc file)");
    if (fc->Init() == FcFalse)
        return found;
    FcPattern* pattern = fc->NameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (pattern == nullptr)
        return found;
    // The language steers fontconfig towards a Chinese font when the family itself is not
    // installed.
    fc->PatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    // Matching expects both substitutions to have been made first; the null configuration means
    // the current one.
    fc->ConfigSubstitute(nullptr, pattern, FcMatchPattern);
    fc->DefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // This returns the nearest font, not necessarily the family asked for, so the result still has
    // to be tested for coverage.
    FcPattern* match = fc->FontMatch(nullptr, pattern, &result);
    if (match != nullptr) {
        FcChar8* file = nullptr;
        FcCharSet* charset = nullptr;
        int index = 0;
        const bool hasFile = fc->PatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
        const bool covers =
            fc->PatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch &&
            fc->CharSetHasChar(charset, kProbe);
        // Result not checked: without an index the value stays 0, the first face.
        fc->PatternGetInteger(match, FC_INDEX, 0, &index);
        if (hasFile && covers) {
            // The file name belongs to the match, so it is copied before the pattern is destroyed.
            found.path = reinterpret_cast<const char*>(file);
            found.index = index;
        }
        fc->PatternDestroy(match);
    }
    fc->PatternDestroy(pattern);
    // Fontconfig is needed once, at start-up: let it free its configuration and caches.
    fc->Fini();
    return found;
}
#endif

FontFile FontLocator::Find() {
    // A variable set to nothing counts as unset.
    if (const char* env = std::getenv(kEnvironmentVariable); env != nullptr && env[0] != '\0') {
        std::error_code ec;
        // A wrong path stops the start instead of quietly falling back to another font; the error
        // code keeps the test itself from throwing.
        if (!std::filesystem::is_regular_file(env, ec)) {
            throw FrontendError(std::string(kEnvironmentVariable) + "=" + env +
                                ": no such font file");
        }
        // A file named this way is opened at face 0, even a .ttc holding several.
        return {env, 0};
    }
    FontFile found = FindFamily(kFamily);
    if (found.path.empty())
        throw FrontendError(Missing());
    return found;
}

}  // namespace frontend
