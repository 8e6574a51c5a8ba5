#pragma once
// Opened by the HUD's Pause. The battle freezes (time scale 0) only once the panel is fully in;
// Resume and Home always leave the clock running, so a Resume pressed while the panel is still
// animating in cannot leave the game frozen.
#include "ui/BaseUI.h"

namespace engine {
class Image;
}

class PausePanel : public BaseUI {
public:
    engine::Image* soundImg = nullptr;

    void OnSound();
    void OnHome();
    void OnResume();
    void OnSettings(); // the gear: the settings panel over this one, the clock still stopped

    void OnInAnimationStart() override;
    void OnInAnimationFinish() override;

    void ShowSoundIcon();
};
