#include "ui/InAppReview.h"

#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

void InAppReview::Awake() {
    if (I && I.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    I = this;
    engine::DontDestroyOnLoad(gameObject());
}

std::string InAppReview::StorePage() { return std::string(kStoreDetails) + "?id=" + kApplicationId; }

void InAppReview::StartRequestReview() { StartRoutine(RequestReview()); }

engine::Routine InAppReview::RequestReview() {
    // Requesting the review flow fails here (no review service on this platform): the store page
    // takes its place, as it does after a failed request on a phone.
    engine::Log::Info("In-app review is not available; opening the store page");
    engine::Application::OpenURL(StorePage());
    co_return;
}
