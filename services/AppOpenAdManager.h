#pragma once
// Loads and shows app-open advertisements. This build has no app-open ad SDK: every load fails
// (logged) and every show request runs its callback at once, which is what the game sees on a
// phone when no ad could be loaded. A build with the SDK keeps the loaded ad and its events here.
#include <functional>

class AppOpenAdManager {
public:
    using Action = std::function<void()>;

    static AppOpenAdManager& Instance();

    bool IsAdAvailable() const { return false; }
    void LoadAd();
    // Shows the loaded ad; with none, runs `actionDone` at once.
    void ShowAdIfAvailable(const Action& actionDone);
};
