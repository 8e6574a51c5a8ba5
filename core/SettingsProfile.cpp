/*
 * Turns the player's comfort settings into stored preferences and engine state. Load fills the
 * fields only, so Apply has to run before the engine follows them. The setters update their field
 * first and then go through Changed, which stores that one key, applies all settings and raises
 * the event. Save writes the four keys without applying or announcing anything.
 */
#include "core/SettingsProfile.h"

#include <algorithm>
#include <string>

#include "core/EventManager.h"
#include "core/events/SettingsChangedEvent.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderQuality.h"
#include "engine/ui/Canvas.h"

namespace {

// What each quality level spends. Low is for software renderers: two thirds of the pixels each
// way, no blob shadows, a third of the particles and fog that closes in at half the distance
// (hiding, and so skipping, the far end of the map).
engine::RenderQuality QualityPreset(QualityLevel level) {
    switch (level) {
    case QualityLevel::Low: return {0.6f, false, 0.35f, 0.55f};
    case QualityLevel::Medium: return {0.8f, true, 0.65f, 0.8f};
    case QualityLevel::High: break;
    }
    return {1.0f, true, 1.0f, 1.0f};
}

// The key is tested first so that a preference never set yields the default silently; a stored
// value that fails valid yields it too, with an error. The store itself is not corrected here.
int ReadInt(const char* key, int defaultValue, bool (*valid)(int)) {
    if (!engine::Preferences::HasKey(key)) return defaultValue;
    const int value = engine::Preferences::GetInt(key, defaultValue);
    if (valid(value)) return value;
    engine::Log::Error(std::string("Settings: stored \"") + key + "\" = " + std::to_string(value) +
                       " is out of range; the default is used");
    return defaultValue;
}

bool ValidQuality(int v) { return v >= 0 && v <= 2; }
bool ValidFps(int v) { return v == SettingsProfile::kBatteryFps || v == SettingsProfile::kFullFps; }
bool ValidFlag(int v) { return v == 0 || v == 1; }
// Matches the steps StepUiScale moves in: 90 passes because (90 - 80) % 10 is 0, while 95 leaves 5
// and is refused.
bool ValidUiScale(int v) {
    return v >= SettingsProfile::kMinUiScale && v <= SettingsProfile::kMaxUiScale &&
           (v - SettingsProfile::kMinUiScale) % SettingsProfile::kUiScaleStep == 0;
}

} // namespace

void SettingsProfile::Load() {
    quality = static_cast<QualityLevel>(ReadInt(kQualityKey, static_cast<int>(QualityLevel::High), ValidQuality));
    fps = ReadInt(kFpsKey, kFullFps, ValidFps);
    leftHanded = ReadInt(kLeftHandedKey, 0, ValidFlag) == 1;
    uiScale = ReadInt(kUiScaleKey, kDefaultUiScale, ValidUiScale);
}

void SettingsProfile::Save() {
    engine::Preferences::SetInt(kQualityKey, static_cast<int>(quality));
    engine::Preferences::SetInt(kFpsKey, fps);
    engine::Preferences::SetInt(kLeftHandedKey, leftHanded ? 1 : 0);
    engine::Preferences::SetInt(kUiScaleKey, uiScale);
}

void SettingsProfile::SetQuality(QualityLevel level) {
    quality = level;
    Changed(kQualityKey, static_cast<int>(level));
}

void SettingsProfile::SetFps(int framesPerSecond) {
    if (!ValidFps(framesPerSecond)) {
        engine::Log::Warning("Settings: a frame rate of " + std::to_string(framesPerSecond) + " is not offered");
        return;
    }
    fps = framesPerSecond;
    Changed(kFpsKey, fps);
}

void SettingsProfile::SetLeftHanded(bool left) {
    leftHanded = left;
    Changed(kLeftHandedKey, left ? 1 : 0);
}

void SettingsProfile::StepUiScale(int steps) {
    // The limits lie on the step grid, so clamping cannot leave it: 130 with +1 gives 140 and is
    // held at 130. The value is stored and the event raised even then.
    uiScale = std::clamp(uiScale + steps * kUiScaleStep, kMinUiScale, kMaxUiScale);
    Changed(kUiScaleKey, uiScale);
}

void SettingsProfile::Apply() const {
    engine::Application::SetTargetFrameRate(fps);
    engine::Canvas::SetInterfaceScale(static_cast<float>(uiScale) / 100.0f);
    engine::RenderQuality::Current() = QualityPreset(quality);
}

// The caller must have set the field already, because Apply reads the fields and not value.
// Applying before raising lets listeners find the engine updated.
void SettingsProfile::Changed(const char* key, int value) {
    engine::Preferences::SetInt(key, value);
    Apply();
    Corvane::Core::Runtime::EventManager::EventManager::Instance().Raise(SettingsChangedEvent{});
}
