#include "core/TutorialProfile.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/PreferenceListExtension.h"
#include "core/events/CompleteTutStepEvent.h"
#include "core/events/ConpleteTutorialEvent.h"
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
    engine::Preferences::SetInt(kCompleteKey, IsComplete ? 1 : 0);
    if (!stepList.empty()) PreferenceListExtension::SetListInt(kStepListKey, stepList);
}

void TutorialProfile::Load() {
    IsComplete = engine::Preferences::GetInt(kCompleteKey, 0) == 1;
    stepList = PreferenceListExtension::GetListIntOrJson(kStepListKey, DefaultSteps());
    PadSteps();
}

void TutorialProfile::PadSteps() {
    if (stepList.size() < EnumCount<TutorialStepType>()) stepList.resize(EnumCount<TutorialStepType>(), 0);
}

bool TutorialProfile::CheckStepDone(TutorialStepType step) const {
    const auto index = static_cast<size_t>(EnumValue(step));
    return index < stepList.size() && stepList[index] == 1;
}

void TutorialProfile::SetStepDone(TutorialStepType step) {
    if (CheckStepDone(step)) return;
    PadSteps();
    stepList[static_cast<size_t>(EnumValue(step))] = 1;
    Save();
    RaiseStepDone(step);
}

void TutorialProfile::SetComplete() {
    IsComplete = true;
    Save();
    RaiseComplete();
}

void TutorialProfile::CheckCompleteTutorial() {
    if (IsComplete) return;
    if (std::any_of(stepList.begin(), stepList.end(), [](std::int32_t flag) { return flag == 1; })) SetComplete();
}

void TutorialProfile::ClearStepsFrom(TutorialStepType first) {
    PadSteps();
    bool changed = false;
    for (size_t i = static_cast<size_t>(EnumValue(first)); i < stepList.size(); ++i) {
        changed = changed || stepList[i] != 0;
        stepList[i] = 0;
    }
    if (changed) Save();
}
