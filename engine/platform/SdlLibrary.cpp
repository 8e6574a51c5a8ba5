/*
 * Binds the SDL functions by name into one table, once per process, and publishes whether that
 * worked. Get builds the table on its first call and returns the same one afterwards, so a failed
 * load is not tried again. Loaded reads a separate flag, since asking the table itself would start
 * the load.
 */
#include "engine/platform/SdlLibrary.h"

#include <atomic>

#include "engine/platform/SharedLibrary.h"

namespace engine {
namespace {

std::atomic<bool> loaded{false};

SdlLibrary Load() {
    SdlLibrary s;
    // This object ends with the function but does not close the library, so the pointers bound
    // through it stay valid.
    SharedLibrary lib("libSDL2-2.0.so.0", "Debian's libsdl2-2.0-0 package", "SDL2 2.0.14 or later");
    lib.Bind(s.GetError, "SDL_GetError");
    lib.Bind(s.InitSubSystem, "SDL_InitSubSystem");
    lib.Bind(s.QuitSubSystem, "SDL_QuitSubSystem");
    lib.Bind(s.WasInit, "SDL_WasInit");
    lib.Bind(s.SetHint, "SDL_SetHint");
    lib.Bind(s.SetHintWithPriority, "SDL_SetHintWithPriority");
    lib.Bind(s.OpenURL, "SDL_OpenURL");
    lib.Bind(s.CreateWindow, "SDL_CreateWindow");
    lib.Bind(s.DestroyWindow, "SDL_DestroyWindow");
    lib.Bind(s.GetWindowSize, "SDL_GetWindowSize");
    lib.Bind(s.SetWindowSize, "SDL_SetWindowSize");
    lib.Bind(s.SetWindowFullscreen, "SDL_SetWindowFullscreen");
    lib.Bind(s.GetCurrentVideoDriver, "SDL_GetCurrentVideoDriver");
    lib.Bind(s.GL_SetAttribute, "SDL_GL_SetAttribute");
    lib.Bind(s.GL_CreateContext, "SDL_GL_CreateContext");
    lib.Bind(s.GL_DeleteContext, "SDL_GL_DeleteContext");
    lib.Bind(s.GL_MakeCurrent, "SDL_GL_MakeCurrent");
    lib.Bind(s.GL_SetSwapInterval, "SDL_GL_SetSwapInterval");
    lib.Bind(s.GL_SwapWindow, "SDL_GL_SwapWindow");
    lib.Bind(s.GL_GetDrawableSize, "SDL_GL_GetDrawableSize");
    lib.Bind(s.PollEvent, "SDL_PollEvent");
    lib.Bind(s.WaitEventTimeout, "SDL_WaitEventTimeout");
    lib.Bind(s.JoystickGetDeviceInstanceID, "SDL_JoystickGetDeviceInstanceID");
    lib.Bind(s.GameControllerOpen, "SDL_GameControllerOpen");
    lib.Bind(s.GameControllerName, "SDL_GameControllerName");
    lib.Bind(s.GameControllerClose, "SDL_GameControllerClose");
    lib.Bind(s.GetCurrentAudioDriver, "SDL_GetCurrentAudioDriver");
    lib.Bind(s.BuildAudioCVT, "SDL_BuildAudioCVT");
    lib.Bind(s.ConvertAudio, "SDL_ConvertAudio");
    s.error = lib.error();
    // One missing function is enough to set the error; the pointers already bound are then dropped
    // and the message alone is kept.
    if (!s.ok()) s = SdlLibrary{.error = s.error}; // all or nothing: no half-bound library
    return s;
}

} // namespace

const SdlLibrary& SdlLibrary::Get() {
    // Threads that arrive during the first call wait here until the load has finished.
    static const SdlLibrary library = [] {
        SdlLibrary s = Load();
        loaded.store(s.ok(), std::memory_order_release);
        return s;
    }();
    return library;
}

// False both before the first Get and after a load that failed.
bool SdlLibrary::Loaded() { return loaded.load(std::memory_order_acquire); }

} // namespace engine
