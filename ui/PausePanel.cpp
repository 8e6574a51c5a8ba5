#include "ui/PausePanel.h"

#include "core/GameManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "ui/LosePanel.h"
#include "ui/PanelCalls.h"
#include "ui/SettingsPanel.h"
#include "ui/UIMainManager.h"

void PausePanel::OnInAnimationStart() { ShowSoundIcon(); }

void PausePanel::OnInAnimationFinish() {
    // Resume may come while the panel is still on its way in; the finish of an animation that was
    // turned back is not reported, but a panel that is no longer showing must not stop the clock.
    if (IsVisible()) engine::Time::SetTimeScale(0.0f);
}

void PausePanel::OnResume() {
    engine::Time::SetTimeScale(1.0f);
    Hide();
    PanelCalls::PlayClick();
}

void PausePanel::OnHome() {
    engine::Time::SetTimeScale(1.0f);
    UIMainManager* root = UIMainManager::Instance();
    Hide();
    if (root && root->losePanel) root->losePanel->ReturnHome();
    PanelCalls::ShowInterstitial({}, "Home_Pause");
    PanelCalls::PlayClick();
}

void PausePanel::OnSound() {
    PanelCalls::ToggleSoundAndMusic();
    ShowSoundIcon();
}

void PausePanel::OnSettings() {
    UIMainManager* root = UIMainManager::Instance();
    if (root && root->settingsPanel) root->settingsPanel->SetInfo();
    PanelCalls::PlayClick();
}

void PausePanel::ShowSoundIcon() {
    if (!soundImg || !GameManager::Instance()) return;
    soundImg->SetSprite(GameManager::Instance()->spriteCollection.SoundPicture(PanelCalls::SoundOn()));
}
