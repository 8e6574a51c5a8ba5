/*
 * Opens a library and looks up its symbols, keeping the first failure as the error behind ok().
 */
#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* file, const char* package, const char* version)
    : file_(file), version_(version) {
    handle_ = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        // The loader's message may be null, and a string cannot be built from null.
        const char* why = ::dlerror();
        error_ = std::string("cannot load ") + file + " (" + (why ? why : "not found") + "); install " + package;
    }
}

void* SharedLibrary::Find(const char* symbol) {
    if (!handle_) return nullptr;
    void* address = ::dlsym(handle_, symbol);
    if (!address && error_.empty()) error_ = file_ + " has no " + symbol + " (" + version_ + " is needed)";
    return address;
}

} // namespace engine
