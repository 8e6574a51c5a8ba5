/*
 * Fills the rows before showing them, and on Next opens the arsenal before hiding itself.
 */
#include "ui/SelectGameModePanel.h"

#include "ui/GameModeItem.h"
#include "ui/PanelCalls.h"
#include "ui/ShopArsenalPanel.h"
#include "ui/UIMainManager.h"

void SelectGameModePanel::SetInfo() {
    for (GameModeItem* item : gameModeItems)
        if (item) item->SetInfo();
    Show();
}

void SelectGameModePanel::OnNext() {
    PanelCalls::MarkTutorialStep(TutorialStepType::ClickNextGameMode);
    // Passing SelectMode rather than Main is what makes the arsenal show its Battle button.
    if (UIMainManager* root = UIMainManager::Instance(); root && root->shopArsenalPanel)
        root->shopArsenalPanel->SetInfo(UIViewPrevious::SelectMode);
    Hide();
    PanelCalls::PlayClick();
}

void SelectGameModePanel::OnBack() {
    Hide();
    PanelCalls::PlayClick();
}
