#include "core/LoadingController.h"

#include "engine/scene/World.h"
#include "services/AdsManager.h"

void LoadingController::Start() { StartRoutine(IeLoadScene()); }

engine::Routine LoadingController::IeLoadScene() {
    // Without the services object (its template missing, already logged) the scene still moves on.
    AdsManager* ads = AdsManager::Instance();
    if (ads && ads->IsCanShowAOA()) {
        co_await engine::Wait{kAppOpenWait};
        if (AdsManager* stillThere = AdsManager::Instance()) stillThere->ShowAOA();
    } else {
        co_await engine::Wait{kPlainWait};
    }
    engine::World::Current().LoadSceneAsync(kMainScene);
}
