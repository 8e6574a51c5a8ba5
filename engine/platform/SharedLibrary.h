#pragma once
// A shared library loaded when something first needs it, instead of by the program loader at every
// start: libraries whose dependency trees cost milliseconds to map and relocate while most runs never
// call them (libcurl for transfers, SDL2_mixer for the windowed game's sound).
//
//   SharedLibrary lib("libfoo.so.1", "Debian's libfoo1 package", "libfoo 1.2 or later");
//   lib.Bind(api.open, "foo_open");
//   if (!lib.ok()) ... lib.error() ...
//
// The library stays loaded for the rest of the process (nothing is ever unloaded: the functions bound
// from it may be called until exit). Loading is safe from any thread; an instance is not shared
// between threads until its binding is done.
#include <string>
#include <type_traits>

namespace engine {

class SharedLibrary {
public:
    // Loads `file` now (all its symbols resolved, kept out of the global namespace). On failure
    // `error()` names the file, the loader's reason and `package`, which provides it.
    SharedLibrary(const char* file, const char* package, const char* version);

    // Points `function` at the library's `symbol`. A missing one leaves it null, and the first such
    // sets the error (naming the symbol and `version`, the release that has it all); after a failed
    // load every Bind leaves its function null.
    template <class Function>
    void Bind(Function*& function, const char* symbol) {
        static_assert(std::is_function_v<Function>);
        function = reinterpret_cast<Function*>(Find(symbol));
    }

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    void* Find(const char* symbol);

    void* handle_ = nullptr;
    std::string file_;
    std::string version_;
    std::string error_;
};

} // namespace engine
