/*
 * Maps each tutorial step to the names of the objects it points at and binds them through the
 * lookup it is given. GetAllReferences walks the dictionary, reads both names from the fixed table
 * and stores what Resolve finds, so a later call rebinds every entry.
 */
#include "core/TutorialData.h"

#include <string>

#include "core/ITutorialTargetLookup.h"
#include "engine/log/Log.h"

namespace {
struct StepTargets {
    std::string_view focus;
    std::string_view hand;
};

// By step value; an empty name stands for the joystick.
constexpr StepTargets kTargets[] = {
    {"ZombieStartRect", "HandTartgetRect"},     // ViewZombieStart
    {"BattleBtnRect", "BattleBtnRect"},         // ClickBattle
    {"ButtonStardard", "ButtonStardard"},       // SelectGameMode
    {"NextBtnSelectMode", "NextBtnSelectMode"}, // ClickNextGameMode
    {"SmgBtn", "SmgBtn"},                       // ClickSMGCategory
    {"GunSlotBtn", "GunSlotBtn"},               // ClickUziWeapon
    {"startBtnShop", "startBtnShop"},           // NextStartBattle
    {"", ""},                                   // JoyStickRotate
    {"SwapBtn", "SwapBtn"},                     // SwapWeapon
};
// Catches a missing or extra row when a step is added, but not a wrong order: rows are picked by
// step value, so they must follow the enum.
static_assert(std::size(kTargets) == EnumCount<TutorialStepType>());

engine::GameObject* Resolve(ITutorialTargetLookup& lookup, TutorialStepType step, std::string_view name,
                            std::string_view field) {
    engine::GameObject* found = name.empty() ? lookup.FindJoystick() : lookup.FindActiveByName(name);
    // A miss is only logged: the null result is still returned and replaces an earlier binding.
    if (!found) {
        engine::Log::Warning("Tutorial step " + std::string(EnumName(step)) + ": " + std::string(field) + " target \"" +
                             std::string(name.empty() ? "joystick" : name) + "\" not found; the step shows no target");
    }
    return found;
}
} // namespace

// The step indexes the table directly, so it must be one of the enum's counted values.
std::string_view TutorialData::FocusNameOf(TutorialStepType step) { return kTargets[EnumValue(step)].focus; }
std::string_view TutorialData::HandTargetNameOf(TutorialStepType step) { return kTargets[EnumValue(step)].hand; }

void TutorialData::GetAllReferences(ITutorialTargetLookup& lookup) {
    for (auto& [step, data] : tutorialDataDict) {
        data.focusTrans = Resolve(lookup, step, FocusNameOf(step), "focusTrans");
        data.handTargetTrans = Resolve(lookup, step, HandTargetNameOf(step), "handTargetTrans");
    }
    engine::Log::Info("<color>GetAllReferences</color>");
}
