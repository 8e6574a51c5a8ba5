#pragma once
// Shown whenever the device has no network, in front of everything; its OK button opens the
// system's Wi-Fi settings. When the network returns it hides itself and restarts advertising.
// The check runs every frame on the panel's own object, which stays active; only `_content` shows.
#include "engine/scene/Component.h"

namespace engine {
class Button;
class GameObject;
}

class PanelNoInternet : public engine::Component {
    friend engine::HookAccess;

public:
    static constexpr const char* kWifiSettingsAction = "android.settings.WIFI_SETTINGS";

    engine::GameObject* _content = nullptr;
    engine::Button* btnOk = nullptr;
    bool isShow = false;

    void OnShow();
    void OnHide();
    void OnBtnOkClicked();

protected:
    void Awake() override;
    void Update() override;
};
