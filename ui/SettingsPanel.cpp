/*
 * Turns each press into one change, on the profile's settings or on the sound controller, and
 * writes the current values back to the widgets. The handlers that change the profile leave the
 * repaint to SettingsChangedEvent, which is listened for while the panel is enabled. The sound,
 * music and vibration handlers call Refresh themselves.
 */
#include "ui/SettingsPanel.h"

#include <string>

#include "core/EventManager.h"
#include "core/PlayerProfile.h"
#include "core/events/SettingsChangedEvent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sound/SoundController.h"
#include "ui/BottomBar.h"
#include "ui/PanelCalls.h"
#include "ui/PausePanel.h"
#include "ui/UIMainManager.h"

using Corvane::Core::Runtime::EventManager::EventDelegate;
using Corvane::Core::Runtime::EventManager::EventManager;

namespace {
constexpr const char* kSelected = "ui_tab_select";
constexpr const char* kNormal = "ui_tab_normal";

// Points into the profile itself, so a setter called through it changes the real settings and not
// a copy. Null when there is no profile, which callers test.
SettingsProfile* Settings() {
    PlayerProfile* profile = PanelCalls::Profile();
    return profile ? &profile->settingsProfile : nullptr;
}

void Mark(engine::Image* bg, bool selected) {
    if (bg) bg->SetSprite(selected ? kSelected : kNormal);
}

void Write(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

const char* OnOff(bool on) { return on ? "ON" : "OFF"; }
} // namespace

void SettingsPanel::OnEnable() {
    EventManager::Instance().AddListener(EventDelegate<SettingsChangedEvent>::Of<&SettingsPanel::SettingsChangedCallback>(this));
}

void SettingsPanel::OnDisable() {
    // Built from the same method and object as in OnEnable, so that it matches the listener added
    // there.
    EventManager::Instance().RemoveListener(EventDelegate<SettingsChangedEvent>::Of<&SettingsPanel::SettingsChangedCallback>(this));
}

void SettingsPanel::SetInfo() {
    // Filling first also picks up changes made while the panel was disabled and not listening.
    Refresh();
    Show();
}

void SettingsPanel::SettingsChangedCallback(const SettingsChangedEvent&) { Refresh(); }

void SettingsPanel::Refresh() {
    if (const SettingsProfile* s = Settings()) {
        // The index is compared with the enum value: at quality 1, button 1 gets the selected
        // sprite and the others the normal one. A value past the end of the list marks none.
        for (size_t i = 0; i < qualityBgs.size(); ++i) Mark(qualityBgs[i], static_cast<size_t>(s->quality) == i);
        Mark(fps30Bg, s->fps == SettingsProfile::kBatteryFps);
        Mark(fps60Bg, s->fps == SettingsProfile::kFullFps);
        Write(leftHandedTxt, OnOff(s->leftHanded));
        Write(uiScaleTxt, std::to_string(s->uiScale) + " %");
    }
    // Kept apart from the profile block, so the three switches are shown even without a profile.
    if (const SoundController* sound = SoundController::Instance()) {
        Write(soundTxt, OnOff(sound->IsSoundOn()));
        Write(musicTxt, OnOff(sound->IsMusicOn()));
        Write(vibrationTxt, OnOff(sound->IsVibrationOn()));
    }
}

void SettingsPanel::OnQuality(QualityLevel level) {
    if (SettingsProfile* s = Settings()) s->SetQuality(level);
    PanelCalls::PlayClick();
}

void SettingsPanel::OnFps(int framesPerSecond) {
    if (SettingsProfile* s = Settings()) s->SetFps(framesPerSecond);
    PanelCalls::PlayClick();
}

void SettingsPanel::OnLeftHanded() {
    if (SettingsProfile* s = Settings()) s->SetLeftHanded(!s->leftHanded);
    PanelCalls::PlayClick();
}

void SettingsPanel::OnUiScale(int steps) {
    // The count goes on as given; the percentage on the panel is read back from the profile in
    // Refresh.
    if (SettingsProfile* s = Settings()) s->StepUiScale(steps);
    PanelCalls::PlayClick();
}

void SettingsPanel::OnSound() {
    if (SoundController* sound = SoundController::Instance()) sound->SetSoundOn(!sound->IsSoundOn());
    Refresh();
    // Refresh writes only this panel's texts, so the icons elsewhere have to be told separately.
    ShowSoundIcons();
    PanelCalls::PlayClick();
}

void SettingsPanel::OnMusic() {
    SoundController* sound = SoundController::Instance();
    // With no controller the press ends here, before the repaint and the click sound.
    if (!sound) return;
    // Worked out before the switch is set, because the same value decides below whether the music
    // is started again.
    const bool on = !sound->IsMusicOn();
    sound->SetMusicOn(on);
    // Switching music on stops the source; the main music starts again, looping, as the menu
    // bar's switch does.
    if (on) PanelCalls::PlayMainMusicLoop();
    Refresh();
    PanelCalls::PlayClick();
}

void SettingsPanel::OnVibration() {
    if (SoundController* sound = SoundController::Instance()) sound->SetVibrationOn(!sound->IsVibrationOn());
    Refresh();
    PanelCalls::PlayClick();
}

void SettingsPanel::ShowSoundIcons() {
    // The menu bar and the pause panel show the sound switch on their own buttons.
    UIMainManager* root = UIMainManager::Instance();
    if (!root) return;
    if (root->bottomBar) root->bottomBar->ShowSoundIcon();
    if (root->pausePanel) root->pausePanel->ShowSoundIcon();
}

void SettingsPanel::OnClose() {
    Hide();
    PanelCalls::PlayClick();
}
