#pragma once
// What the game asks of the platform: which platform runs it, a target frame rate, the persistent
// data folder, quitting, and network reachability. Pause/resume/quit reach components through their
// OnApplicationPause/OnApplicationQuit hooks, queued by the frame loop.
#include <string>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
public:
    static RuntimePlatform platform();
    // The desktop build can pretend to be a phone (tests, --platform) to exercise mobile-only rules.
    static void SetPlatform(RuntimePlatform platform);
    static const char* PlatformName(RuntimePlatform platform);
    static bool ParsePlatform(const std::string& text, RuntimePlatform& out);

    static int targetFrameRate();      // -1: the device default
    static void SetTargetFrameRate(int fps);

    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);

    static void Quit();                // asks the frame loop to end after the current frame
    static bool quitRequested();
    static bool isPaused();
    // A desktop game away from the screen (its window without focus, or minimised) holds its clock
    // still until it is back; on the phones the pause reaches the pause hooks and the clock runs on,
    // as the operating system suspends the whole application anyway.
    static bool clockStopsWhilePaused();

    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    // Opens a link in the system's browser (the windowed build); recorded for headless runs.
    static void OpenURL(const std::string& url);
    static const std::string& lastOpenedURL();

    static void Reset(); // back to defaults (tests)

    // Frame loop side.
    static void SetPausedState(bool paused);
    static void ClearQuitRequest();
};

} // namespace engine
