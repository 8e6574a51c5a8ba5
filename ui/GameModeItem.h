#pragma once
// One row of the game-mode selection. A tap raises SelectGameModeEvent with the row's mode; every
// row hears it and shows itself selected when the mode is its own. The mode is a highlight only.
#include "core/Enums.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
}
class SelectGameModeEvent;

class GameModeItem : public engine::Component {
public:
    engine::Image* bar = nullptr;
    GameModeType gameModeType = GameModeType::None;

    // Background to the normal picture.
    void SetInfo();
    void OnSelect();

    void SelectGameModeCallback(const SelectGameModeEvent& e);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetBar(bool selected);
};
