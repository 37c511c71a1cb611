/*
 * Returns the version text, which a build can set by defining ACORN_VERSION.
 */
#include "game/framework/GameVersion.h"

#ifndef ACORN_VERSION
#define ACORN_VERSION "0.1.0"
#endif

const char* GameVersion() {
    return ACORN_VERSION;
}
