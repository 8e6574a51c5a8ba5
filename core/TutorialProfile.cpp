/*
 * Keeps tutorial progress in memory and in the preference store, and announces it through events.
 * Load repairs and pads the flags and notes which stored values were unusable; Save then skips
 * those while the progress is unchanged. Methods that make a real change go through Write, which
 * lifts that protection, and the events are raised after writing.
 */
#include "core/TutorialProfile.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/PreferenceListExtension.h"
#include "core/events/CompleteTutStepEvent.h"
#include "core/events/ConpleteTutorialEvent.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace {
using Corvane::Core::Runtime::EventManager::EventManager;
void RaiseStepDone(TutorialStepType step) { EventManager::Instance().Raise(CompleteTutStepEvent(step)); }
void RaiseComplete() { EventManager::Instance().Raise(ConpleteTutorialEvent()); }
} // namespace

TutorialProfile::TutorialProfile() { stepList.reserve(EnumCount<TutorialStepType>()); }

std::vector<std::int32_t> TutorialProfile::DefaultSteps() {
    return std::vector<std::int32_t>(EnumCount<TutorialStepType>(), 0);
}

void TutorialProfile::Save() {
    engine::Preferences::Batch batch;
    // A rejected stored value loads as false, so writing it back would replace it with 0; only
    // completion, or a call through Write, gets past this check.
    if (!keepStoredComplete_ || IsComplete) {
        keepStoredComplete_ = false;
        engine::Preferences::SetInt(kCompleteKey, IsComplete ? 1 : 0);
    }
    if (stepList.empty() || (keepStoredSteps_ && stepList == loadedSteps_)) return;
    keepStoredSteps_ = false;
    PreferenceListExtension::SetListInt(kStepListKey, stepList);
}

void TutorialProfile::Write() {
    keepStoredComplete_ = keepStoredSteps_ = false;
    Save();
}

void TutorialProfile::Load() {
    const engine::PreferenceStore::IntRead complete = engine::Preferences::ReadInt(kCompleteKey, 0, 0, 1);
    IsComplete = complete.value == 1;
    keepStoredComplete_ = complete.rejected;
    bool unusable = false;
    stepList = PreferenceListExtension::GetListIntOrJson(kStepListKey, DefaultSteps(), &unusable);
    // RepairFlags comes first because || would otherwise skip it when unusable is set. Padding
    // alone does not count as a repair, so a short valid list is stored at full length by the next
    // Save.
    keepStoredSteps_ = RepairFlags() || unusable;
    PadSteps();
    // Copied after repair and padding, so that Save compares like with like.
    loadedSteps_ = stepList;
}

bool TutorialProfile::RepairFlags() {
    bool repaired = false;
    for (size_t i = 0; i < stepList.size(); ++i) {
        if (stepList[i] == 0 || stepList[i] == 1) continue;
        engine::Log::Error("Preference \"" + std::string(kStepListKey) + "\": entry " + std::to_string(i) + " holds " +
                           std::to_string(stepList[i]) + ", not a flag 0 or 1; reading it as 0 (not done)");
        stepList[i] = 0;
        repaired = true;
    }
    return repaired;
}

void TutorialProfile::PadSteps() {
    if (stepList.size() < EnumCount<TutorialStepType>()) stepList.resize(EnumCount<TutorialStepType>(), 0);
}

bool TutorialProfile::CheckStepDone(TutorialStepType step) const {
    const auto index = static_cast<size_t>(EnumValue(step));
    return index < stepList.size() && stepList[index] == 1;
}

void TutorialProfile::SetStepDone(TutorialStepType step) {
    // Keeps a repeated call from writing and raising the event again.
    if (CheckStepDone(step)) return;
    PadSteps();
    stepList[static_cast<size_t>(EnumValue(step))] = 1;
    Write();
    RaiseStepDone(step);
}

void TutorialProfile::SetComplete() {
    IsComplete = true;
    Write();
    RaiseComplete();
}

void TutorialProfile::CheckCompleteTutorial() {
    if (IsComplete) return;
    // One finished step is enough; with no flag set the tutorial stays open.
    if (std::any_of(stepList.begin(), stepList.end(), [](std::int32_t flag) { return flag == 1; })) SetComplete();
}

void TutorialProfile::ClearStepsFrom(TutorialStepType first) {
    PadSteps();
    bool changed = false;
    // With nine flags and a first step of value 3, entries 3 to 8 are cleared and 0 to 2 stay.
    for (size_t i = static_cast<size_t>(EnumValue(first)); i < stepList.size(); ++i) {
        changed = changed || stepList[i] != 0;
        stepList[i] = 0;
    }
    if (changed) Write();
}
