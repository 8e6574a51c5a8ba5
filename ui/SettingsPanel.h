#pragma once
// The settings panel, opened by the gear on the menu bar and on the pause panel, over the one dim
// the dialogs share. Each press changes one setting of the profile's SettingsProfile, which stores
// and applies it at once; the panel then shows the values again (it also listens for
// SettingsChangedEvent, so a change made elsewhere shows too). The sound, music and vibration
// switches are the sound controller's own, one press each.
// Opened over the pause panel it leaves the clock stopped; closing it returns to the pause panel.
#include <vector>

#include "core/Enums.h"
#include "ui/BaseUI.h"

namespace engine {
class Image;
class Text;
}
class SettingsChangedEvent;

class SettingsPanel : public BaseUI {
public:
    // Indexed by QualityLevel; then 30 and 60 fps.
    std::vector<engine::Image*> qualityBgs;
    engine::Image* fps30Bg = nullptr;
    engine::Image* fps60Bg = nullptr;
    engine::Text* leftHandedTxt = nullptr;
    engine::Text* uiScaleTxt = nullptr;
    engine::Text* soundTxt = nullptr;
    engine::Text* musicTxt = nullptr;
    engine::Text* vibrationTxt = nullptr;

    void SetInfo(); // fill and show
    void OnQuality(QualityLevel level);
    void OnFps(int framesPerSecond);
    void OnLeftHanded();
    void OnUiScale(int steps);
    void OnSound();
    void OnMusic();
    void OnVibration();
    void OnClose();

    void SettingsChangedCallback(const SettingsChangedEvent& e);
    // Shows every value as it stands.
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowSoundIcons();
};
