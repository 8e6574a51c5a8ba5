#pragma once
// The loading scene's head start on the menu's first frame in a window: the fonts are loaded and
// the pictures that frame shows are painted on workers while the loading scene waits, instead of
// at their first draw. Headless runs draw nothing, so they start no worker.
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace app {

class InterfaceAhead : public engine::Component {
public:
    // The sprites of the main scene's first frame (the menu, the first start's tutorial opening and
    // the battle controls behind them). A sprite left out is painted at its first draw, as any other.
    static const std::vector<std::string>& FirstFrameSprites();

protected:
    void Start() override;
};

} // namespace app
