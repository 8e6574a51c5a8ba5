#pragma once
// The game-mode selection opened by the menu bar's Battle. No row is preselected and Next works
// without a choice: every battle is set up the same way. Next opens the arsenal with its Battle
// button; Back closes the selection.
#include <vector>

#include "ui/BaseUI.h"

class GameModeItem;

class SelectGameModePanel : public BaseUI {
public:
    std::vector<GameModeItem*> gameModeItems;

    void SetInfo();
    void OnNext();
    void OnBack();
};
