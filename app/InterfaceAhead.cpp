/*
 * Gets the fonts and a fixed list of sprites ready ahead of their first draw, and does nothing
 * when the painter is not recording.
 */
#include "app/InterfaceAhead.h"

#include "engine/render/Painter2D.h"
#include "engine/ui/UISystem.h"

namespace app {

const std::vector<std::string>& InterfaceAhead::FirstFrameSprites() {
    // Built at the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const std::vector<std::string> names = {"ui_bar",         "icon_money",     "icon_gear",
                                                   "ui_sound_on",    "ui_button_blue", "ui_button_green",
                                                   "ui_button_round", "icon_reload",   "ui_circle"};
    return names;
}

void InterfaceAhead::Start() {
    if (!engine::Painter2D::recording()) return; // no renderer: nothing is drawn
    engine::Painter2D::LoadFontsAhead();
    engine::UISystem::Require().painter().PaintAhead(FirstFrameSprites());
}

} // namespace app
