#pragma once
// Desktop only: a browser build has no fontconfig.

#include <fontconfig/fontconfig.h>

#include <string>

namespace frontend {

// The functions of fontconfig the font is looked up with, from a library opened on first use
// (SharedLibrary): a headless run never maps it.
struct FontConfigLibrary {
    FcBool (*Init)() = nullptr;
    void (*Fini)() = nullptr;
    FcPattern* (*NameParse)(const FcChar8* name) = nullptr;
    FcBool (*PatternAddString)(FcPattern* p, const char* object, const FcChar8* s) = nullptr;
    FcBool (*ConfigSubstitute)(FcConfig* config, FcPattern* p, FcMatchKind kind) = nullptr;
    void (*DefaultSubstitute)(FcPattern* pattern) = nullptr;
    FcPattern* (*FontMatch)(FcConfig* config, FcPattern* p, FcResult* result) = nullptr;
    FcResult (*PatternGetString)(const FcPattern* p, const char* object, int n,
                                 FcChar8** s) = nullptr;
    FcResult (*PatternGetCharSet)(const FcPattern* p, const char* object, int n,
                                  FcCharSet** c) = nullptr;
    FcResult (*PatternGetInteger)(const FcPattern* p, const char* object, int n, int* i) = nullptr;
    FcBool (*CharSetHasChar)(const FcCharSet* fcs, FcChar32 ucs4) = nullptr;
    void (*PatternDestroy)(FcPattern* p) = nullptr;

    // The library, opened on the first call and kept; null with `error` naming the library and
    // what failed.
    static const FontConfigLibrary* Get(std::string& error);
};

}  // namespace frontend
