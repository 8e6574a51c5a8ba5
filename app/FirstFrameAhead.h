#pragma once
// The loading scene's head start on the main scene's first frame in a window: while the loading
// scene waits, the fonts are loaded and the pictures that frame shows are painted on workers, and
// the music it starts is converted for the audio device, instead of at their first use. Headless
// runs draw and play nothing, so they start no worker.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace app {

class FirstFrameAhead : public engine::Component {
public:
    // The sprites of the main scene's first frame (the menu, the first start's tutorial opening and
    // the battle controls behind them). A sprite left out is painted at its first draw, as any other.
    static const std::vector<std::string>& FirstFrameSprites();

    engine::AudioClipPtr music; // the menu's music, which the main scene starts at once

protected:
    void Start() override;
    void Update() override;

private:
    bool musicPending_ = false;
};

} // namespace app
