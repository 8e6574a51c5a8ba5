#include "app/FirstFrameAhead.h"

#include "engine/audio/AudioOutput.h"
#include "engine/render/Painter2D.h"
#include "engine/ui/UISystem.h"

namespace app {

const std::vector<std::string>& FirstFrameAhead::FirstFrameSprites() {
    static const std::vector<std::string> names = {
        "ui_bar",          "icon_money",  "icon_gear", "ui_sound_on", "ui_button_blue", "ui_button_green",
        "ui_button_round", "icon_reload", "ui_circle"};
    return names;
}

void FirstFrameAhead::Start() {
    if (!engine::Painter2D::recording()) return; // no renderer: nothing is drawn or heard
    engine::Painter2D::LoadFontsAhead();
    engine::UISystem::Require().painter().PaintAhead(FirstFrameSprites());
    musicPending_ = engine::AudioOutput::Current() != nullptr;
}

// The music is synthesising on a worker since the session started; once it is there (a frame
// never waits for it), the audio output converts it, on its opening's worker while it opens.
void FirstFrameAhead::Update() {
    if (!musicPending_) return;
    if (music && !music->synthesized()) return;
    musicPending_ = false;
    if (!music || !music->LoadAudioData()) return;
    if (engine::AudioOutput* output = engine::AudioOutput::Current()) output->Prepare(music);
}

} // namespace app
