/*
 * Fills a table of fontconfig function pointers from the shared library at run time, so the
 * program can start without it. Open looks the functions up by name, and Get passes it to
 * SharedLibrary::LoadOnce, which hands callers the kept table or null with the reason.
 */
#ifndef __EMSCRIPTEN__
#include "frontend/sdl/FontConfigLibrary.h"

#include "frontend/sdl/SharedLibrary.h"

namespace frontend {

namespace {

// Failed lookups are not checked one by one; they show only through error, which all of them
// share.
FontConfigLibrary Open(std::string& error) {
    FontConfigLibrary fc;
    SharedLibrary library;
    if (!library.Open("libfontconfig.so.1", error))
        return {};
    // Exported C names carry no types, so the compiler cannot notice a name paired with the wrong
    // field.
    library.Find("FcInit", fc.Init, error);
    library.Find("FcFini", fc.Fini, error);
    library.Find("FcNameParse", fc.NameParse, error);
    library.Find("FcPatternAddString", fc.PatternAddString, error);
    library.Find("FcConfigSubstitute", fc.ConfigSubstitute, error);
    library.Find("FcDefaultSubstitute", fc.DefaultSubstitute, error);
    library.Find("FcFontMatch", fc.FontMatch, error);
    library.Find("FcPatternGetString", fc.PatternGetString, error);
    library.Find("FcPatternGetCharSet", fc.PatternGetCharSet, error);
    library.Find("FcPatternGetInteger", fc.PatternGetInteger, error);
    library.Find("FcCharSetHasChar", fc.CharSetHasChar, error);
    library.Find("FcPatternDestroy", fc.PatternDestroy, error);
    return fc;
}

}  // namespace

const FontConfigLibrary* FontConfigLibrary::Get(std::string& error) {
    return SharedLibrary::LoadOnce(Open, error);
}

}  // namespace frontend
#endif
