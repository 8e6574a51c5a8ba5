/*
 * Holds application-wide settings and requests in one shared state that the static accessors read
 * and write without locking. The setters only record: a quit request, for example, stays raised
 * until ClearQuitRequest or Reset lowers it, and acting on it is left to whoever reads it. OpenURL
 * goes further and hands the link to SDL when a video session is running.
 */
#include "engine/platform/Application.h"

#include <cstdlib>

#include <SDL2/SDL.h>

#include "engine/log/Log.h"
#include "engine/platform/SdlLibrary.h"

namespace engine {
namespace {
struct AppState {
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    int targetFrameRate = -1;
    std::string dataPath;
    bool quit = false;
    bool paused = false;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::string lastURL;
};
// Built on first use, so a call made during another file's static initialisation still finds it
// constructed.
AppState& State() {
    static AppState state;
    return state;
}
} // namespace

RuntimePlatform Application::platform() { return State().platform; }
void Application::SetPlatform(RuntimePlatform platform) { State().platform = platform; }

const char* Application::PlatformName(RuntimePlatform platform) {
    switch (platform) {
    case RuntimePlatform::LinuxPlayer: return "linux";
    case RuntimePlatform::WindowsPlayer: return "windows";
    case RuntimePlatform::OSXPlayer: return "osx";
    case RuntimePlatform::Android: return "android";
    case RuntimePlatform::IPhonePlayer: return "iphone";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "linux";
}

// Inverts PlatformName by comparing with each name in turn, so the match is exact: "android" is
// found, "Android" is not. On failure `out` keeps its value. A new platform has to be added to
// this list as well as to the switch.
bool Application::ParsePlatform(const std::string& text, RuntimePlatform& out) {
    for (RuntimePlatform p : {RuntimePlatform::LinuxPlayer, RuntimePlatform::WindowsPlayer, RuntimePlatform::OSXPlayer,
                              RuntimePlatform::Android, RuntimePlatform::IPhonePlayer})
        if (text == PlatformName(p)) {
            out = p;
            return true;
        }
    return false;
}

int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }
const std::string& Application::persistentDataPath() { return State().dataPath; }
void Application::SetPersistentDataPath(std::string path) { State().dataPath = std::move(path); }
void Application::Quit() { State().quit = true; }
bool Application::quitRequested() { return State().quit; }
void Application::ClearQuitRequest() { State().quit = false; }
bool Application::isPaused() { return State().paused; }
void Application::SetPausedState(bool paused) { State().paused = paused; }
// Follows the platform that was set, not the one built for: a desktop run set to Android gets
// false.
bool Application::clockStopsWhilePaused() {
    const RuntimePlatform p = State().platform;
    return p != RuntimePlatform::Android && p != RuntimePlatform::IPhonePlayer;
}
NetworkReachability Application::internetReachability() { return State().reachability; }
void Application::SetInternetReachability(NetworkReachability r) { State().reachability = r; }

void Application::OpenURL(const std::string& url) {
    // Recorded before the SDL check, so lastOpenedURL reports the link even when nothing could
    // open it.
    State().lastURL = url;
    // No window without SDL: a run that never loaded it has nowhere to open the link.
    if (SdlLibrary::Loaded() && Sdl().WasInit(SDL_INIT_VIDEO) && Sdl().OpenURL(url.c_str()) != 0)
        Log::Warning("Could not open the link " + url + ": " + Sdl().GetError());
}
const std::string& Application::lastOpenedURL() { return State().lastURL; }

void Application::Reset() {
    // The data path is the one setting that outlives a reset; it is copied out first because the
    // assignment overwrites it.
    std::string path = State().dataPath;
    State() = AppState{};
    State().dataPath = path;
}

} // namespace engine
