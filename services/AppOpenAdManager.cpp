#include "services/AppOpenAdManager.h"

#include "engine/log/Log.h"

AppOpenAdManager& AppOpenAdManager::Instance() {
    static AppOpenAdManager instance;
    return instance;
}

void AppOpenAdManager::LoadAd() {
    engine::Log::Info("Failed to load the ad. (reason: no app-open ad SDK in this build)");
}

void AppOpenAdManager::ShowAdIfAvailable(const Action& actionDone) {
    if (actionDone) actionDone();
}
