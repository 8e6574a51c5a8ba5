#pragma once
// SDL2's functions that the engine calls, bound from the library when a window, the game controllers
// or the sound first need it. Linked the usual way it is mapped with the fifty libraries it brings
// (X11, Wayland, ALSA, PulseAudio...) at every start, about eight milliseconds of CPU before main,
// which headless runs (the tests, `simulate`, `play --headless`) never use.
//
//   if (!Sdl().ok()) return fail(Sdl().error);
//   Sdl().InitSubSystem(SDL_INIT_VIDEO);
//
// Get loads it once, from whichever thread asks first; the functions are SDL's own, with its rules
// about threads. SDL's types, constants and macros come from its headers as usual.
#include <string>

#include <SDL2/SDL.h>

namespace engine {

struct SdlLibrary {
    // Loads SDL2 on the first call. When it (or one of the functions) is missing, `error` says why
    // and every function is null: check ok() before the first call.
    static const SdlLibrary& Get();
    // Whether Get has loaded it, without loading it: for a caller with nothing to do when no part of
    // the engine started SDL.
    static bool Loaded();

    bool ok() const { return error.empty(); }
    std::string error;

    decltype(&SDL_GetError) GetError = nullptr;
    decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&SDL_WasInit) WasInit = nullptr;
    decltype(&SDL_SetHint) SetHint = nullptr;
    decltype(&SDL_SetHintWithPriority) SetHintWithPriority = nullptr;
    decltype(&SDL_OpenURL) OpenURL = nullptr;
    // Window and its OpenGL context.
    decltype(&SDL_CreateWindow) CreateWindow = nullptr;
    decltype(&SDL_DestroyWindow) DestroyWindow = nullptr;
    decltype(&SDL_GetWindowSize) GetWindowSize = nullptr;
    decltype(&SDL_SetWindowSize) SetWindowSize = nullptr;
    decltype(&SDL_SetWindowFullscreen) SetWindowFullscreen = nullptr;
    decltype(&SDL_GetCurrentVideoDriver) GetCurrentVideoDriver = nullptr;
    decltype(&SDL_GL_SetAttribute) GL_SetAttribute = nullptr;
    decltype(&SDL_GL_CreateContext) GL_CreateContext = nullptr;
    decltype(&SDL_GL_DeleteContext) GL_DeleteContext = nullptr;
    decltype(&SDL_GL_MakeCurrent) GL_MakeCurrent = nullptr;
    decltype(&SDL_GL_SetSwapInterval) GL_SetSwapInterval = nullptr;
    decltype(&SDL_GL_SwapWindow) GL_SwapWindow = nullptr;
    decltype(&SDL_GL_GetDrawableSize) GL_GetDrawableSize = nullptr;
    // Events.
    decltype(&SDL_PollEvent) PollEvent = nullptr;
    decltype(&SDL_WaitEventTimeout) WaitEventTimeout = nullptr;
    // Game controllers.
    decltype(&SDL_JoystickGetDeviceInstanceID) JoystickGetDeviceInstanceID = nullptr;
    decltype(&SDL_GameControllerOpen) GameControllerOpen = nullptr;
    decltype(&SDL_GameControllerName) GameControllerName = nullptr;
    decltype(&SDL_GameControllerClose) GameControllerClose = nullptr;
    // Audio (SDL2_mixer plays; these open the device and convert clips for it).
    decltype(&SDL_GetCurrentAudioDriver) GetCurrentAudioDriver = nullptr;
    decltype(&SDL_BuildAudioCVT) BuildAudioCVT = nullptr;
    decltype(&SDL_ConvertAudio) ConvertAudio = nullptr;
};

// The loaded library, for call sites: `Sdl().PollEvent(&event)`.
inline const SdlLibrary& Sdl() { return SdlLibrary::Get(); }

} // namespace engine
