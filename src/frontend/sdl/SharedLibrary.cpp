/*
 * Wraps dlopen and dlsym so that failures come back as text: Open keeps the handle, and Symbol
 * looks names up in it. The browser branch opens nothing.
 */
#include "frontend/sdl/SharedLibrary.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace frontend {

#ifdef __EMSCRIPTEN__
// A browser build links its libraries in; nothing is opened at run time.
bool SharedLibrary::Open(const char* name, std::string& error) {
    error = std::string("cannot load ") + name + " in a browser";
    return false;
}

void* SharedLibrary::Symbol(const char*, std::string&) const {
    return nullptr;
}
#else
bool SharedLibrary::Open(const char* name, std::string& error) {
    name_ = name;
    // RTLD_NOW resolves the library's undefined functions here, so a missing one fails in Open and
    // not at some later call.
    handle_ = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* why = dlerror();
        error = std::string("cannot load ") + name + ": " + (why != nullptr ? why : "?");
        return false;
    }
    return true;
}

void* SharedLibrary::Symbol(const char* symbol, std::string& error) const {
    void* found = handle_ != nullptr ? dlsym(handle_, symbol) : nullptr;
    // Callers can chain lookups and test `error` once at the end.
    if (found == nullptr && error.empty())
        error = name_ + " has no " + symbol;
    return found;
}
#endif

}  // namespace frontend
