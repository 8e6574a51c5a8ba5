#include "ui/PanelNoInternet.h"

#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "services/AdsManager.h"

void PanelNoInternet::Awake() {
    if (btnOk) btnOk->onClick().AddListener([this] { OnBtnOkClicked(); });
}

void PanelNoInternet::Update() {
    const bool reachable = engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
    if (isShow && reachable) {
        OnHide();
    } else if (!isShow && !reachable) {
        OnShow();
    }
}

void PanelNoInternet::OnShow() {
    if (_content) _content->SetActive(true);
    isShow = true;
}

void PanelNoInternet::OnHide() {
    isShow = false;
    if (_content) _content->SetActive(false);
    if (AdsManager* ads = AdsManager::Instance()) ads->TryInitAndRequestAd();
}

void PanelNoInternet::OnBtnOkClicked() {
    // The settings screen is started through an Android intent, which this build cannot start: the
    // failure is reported and swallowed, as a failed start would be.
    engine::Log::Info(std::string("No activity can be started for ") + kWifiSettingsAction + " in this build");
}
