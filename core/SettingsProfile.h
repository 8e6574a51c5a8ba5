#pragma once
// The player's comfort settings, each under its own preference key and written as soon as it
// changes (like the equipped guns):
//   "quality"      0 Low, 1 Medium, 2 High (default): render scale, shadows, particles, fog reach
//   "fps"          30 (battery mode) or 60 (default): the frame loop's cap
//   "left_handed"  1: the stick on the right and the action buttons on the left; default 0
//   "ui_scale"     interface scale in percent, 80 to 130 in steps of 10; default 100
// A stored value outside its range is logged with its key and read as the default.
// Every setter applies the setting to the engine at once and raises SettingsChangedEvent.
#include "core/Enums.h"
#include "core/IProfile.h"

class SettingsProfile : public IProfile {
public:
    static constexpr const char* kQualityKey = "quality";
    static constexpr const char* kFpsKey = "fps";
    static constexpr const char* kLeftHandedKey = "left_handed";
    static constexpr const char* kUiScaleKey = "ui_scale";
    static constexpr int kBatteryFps = 30;
    static constexpr int kFullFps = 60;
    static constexpr int kMinUiScale = 80;
    static constexpr int kMaxUiScale = 130;
    static constexpr int kUiScaleStep = 10;
    static constexpr int kDefaultUiScale = 100;

    QualityLevel quality = QualityLevel::High;
    int fps = kFullFps;
    bool leftHanded = false;
    int uiScale = kDefaultUiScale; // percent

    void Save() override; // every key (the setters already wrote theirs)
    void Load() override;

    void SetQuality(QualityLevel level);
    void SetFps(int framesPerSecond);       // 30 or 60; anything else is refused with a warning
    void SetLeftHanded(bool left);
    void StepUiScale(int steps);            // +1 / -1: 10 % up or down, held inside 80–130 %

    // Pushes every setting to the engine: the frame cap, the canvas scale and the render quality.
    void Apply() const;

private:
    void Changed(const char* key, int value);
};
