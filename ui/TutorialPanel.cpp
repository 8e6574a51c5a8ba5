/*
 * Runs the tutorial as a loop: ShowTutorial sets up one step, a press marks it done elsewhere, and
 * CompleteTutStepCallback clears that step and picks the next. Start enters the loop through the
 * opening or, on a later run, at the Battle button. Waits run as routines and the circle's zoom as
 * a tween, so both callbacks must stop the two kinds separately before they go on.
 */
#include "ui/TutorialPanel.h"

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/PlayerProfile.h"
#include "core/events/CompleteTutStepEvent.h"
#include "core/events/ConpleteTutorialEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "ui/GuideMask.h"
#include "ui/PanelCalls.h"
#include "ui/TutorialHint.h"

using Corvane::Core::Runtime::EventManager::EventDelegate;
using Corvane::Core::Runtime::EventManager::EventManager;

namespace {
// Null when there is no game manager or no entry for the step; ShowTutorial then runs without
// focus, hand target and hint.
const TutorialStepBase* StepData(TutorialStepType step) {
    const GameManager* manager = GameManager::Instance();
    if (!manager) return nullptr;
    const auto& steps = manager->tutorialData.tutorialDataDict;
    const auto found = steps.find(step);
    return found == steps.end() ? nullptr : &found->second;
}

// Null both for a reference that holds no object and for an object without a RectTransform.
engine::RectTransform* RectOf(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* o = object.get();
    return o ? o->GetComponent<engine::RectTransform>() : nullptr;
}

// Relies on the enum order: the widget steps must stay one unbroken range, values 1 to 6, with no
// other kind of step between them.
bool MaskedStep(TutorialStepType step) {
    return step >= TutorialStepType::ClickBattle && step <= TutorialStepType::NextStartBattle;
}
} // namespace

void TutorialPanel::OnEnable() {
    EventManager::Instance().AddListener(EventDelegate<CompleteTutStepEvent>::Of<&TutorialPanel::CompleteTutStepCallback>(this));
    EventManager::Instance().AddListener(EventDelegate<ConpleteTutorialEvent>::Of<&TutorialPanel::ConpleteTutorialCallback>(this));
}

void TutorialPanel::OnDisable() {
    EventManager::Instance().RemoveListener(EventDelegate<CompleteTutStepEvent>::Of<&TutorialPanel::CompleteTutStepCallback>(this));
    EventManager::Instance().RemoveListener(
        EventDelegate<ConpleteTutorialEvent>::Of<&TutorialPanel::ConpleteTutorialCallback>(this));
}

void TutorialPanel::Start() {
    // Done before the early return, so that a finished tutorial does not leave the touch-taking
    // circle over the menu.
    SetShown(panelCircleMask, false);
    if (guiMask) guiMask->Init();
    PlayerProfile* profile = PanelCalls::Profile();
    if (!profile || profile->tutorialProfile.IsComplete) return;
    // The first step not being done means the tutorial has not got past its opening, so it plays
    // from the beginning.
    if (!PanelCalls::TutorialStepDone(TutorialStepType::ViewZombieStart)) {
        StartRoutine(IeOpening());
        return;
    }
    // Begun on an earlier run that ended without a pause: the menu panels its later steps point
    // into are closed now, so those steps are done again from the Battle button on.
    profile->tutorialProfile.ClearStepsFrom(TutorialStepType::ClickBattle);
    ShowTutorial(TutorialStepType::ClickBattle);
}

engine::Routine TutorialPanel::IeOpening() {
    Show();
    SetShown(panelCircleMask, true);
    // The parts that belong to single steps are switched off, leaving only the circle during the
    // wait. ShowTutorial turns on those its step needs.
    if (guiMask) SetShown(guiMask->gameObject(), false);
    if (handRect) SetShown(handRect->gameObject(), false);
    if (hint) hint->Hide();
    SetShown(btnTap, false);
    co_await engine::Wait{kOpeningWait};
    // Without a circle there is no tween to report its end, so the first step is shown directly.
    if (!circleTrans) {
        ShowTutorial(TutorialStepType::ViewZombieStart);
        co_return;
    }
    circleTrans->SetLocalScale(glm::vec3(kCircleStartScale));
    // Shrinks the circle from 10 to 1; OutBack runs a little past the target before it settles.
    // The callback holds a Ref instead of a bare this, because the tween is not tied to the
    // panel's life.
    engine::Tweens::Scale(*circleTrans, glm::vec3(1.0f), kCircleZoomSeconds)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([self = engine::Ref<TutorialPanel>(this)] {
            if (self) self->ShowTutorial(TutorialStepType::ViewZombieStart);
        });
}

void TutorialPanel::ShowTutorial(TutorialStepType step) {
    const TutorialStepBase* data = StepData(step);
    const bool masked = MaskedStep(step);
    if (guiMask) SetShown(guiMask->gameObject(), masked);
    if (handRect) SetShown(handRect->gameObject(), true);
    // The tap catcher is on only for steps whose data asks for a screen tap; for the others it
    // must be off, or it would take the touch meant for the widget.
    SetShown(btnTap, data && data->stepTrigger == StepTrigger::TapScreen);
    engine::RectTransform* focus = data ? RectOf(data->focusTrans) : nullptr;
    engine::RectTransform* hand = data ? RectOf(data->handTargetTrans) : nullptr;
    // A step without a hand target leaves the hand where the previous step put it.
    if (handRect && hand) handRect->SetPosition(hand->worldRect().center());
    if (hint) hint->Show(data ? data->hint : std::string(), focus);
    // Comes after the mask object was activated above. Steps outside the masked range have that
    // object off and play nothing.
    if (guiMask && masked) StartRoutine(IePlayMask(focus));
    Show();
}

// Plays the mask twice, at once and again at the end of the frame, so that there is a hole from
// the start and it ends up in the right place. The caller has checked guiMask.
engine::Routine TutorialPanel::IePlayMask(engine::RectTransform* focus) {
    // Held as a Ref across the wait, since the widget may be destroyed before the routine goes on;
    // the raw pointer is used only before it.
    engine::Ref<engine::RectTransform> target(focus);
    guiMask->Play(focus);
    co_await engine::EndOfFrame{};
    // The focus may have moved while its panel laid itself out.
    if (target) guiMask->Play(target.get());
}

void TutorialPanel::CompleteTutStepCallback(const CompleteTutStepEvent& e) {
    // Widgets keep marking their steps after the tutorial was completed (or abandoned): the
    // overlay must not come back for them.
    if (PanelCalls::TutorialComplete()) return;
    // A step done while the opening runs ends the opening, so it cannot show its step later.
    StopAllRoutines();
    // StopAllRoutines does not reach the zoom, which is a tween; left running, its completion
    // would bring the first step back over the later one.
    if (circleTrans) engine::Tweens::Kill(*circleTrans);
    if (handRect) SetShown(handRect->gameObject(), false);
    if (hint) hint->Hide();
    SetShown(panelCircleMask, false);
    switch (e.Step) {
    // The joystick step belongs to the battle just being set up, so it is delayed by
    // kJoystickStepDelay instead of being shown at once.
    case TutorialStepType::NextStartBattle:
        StartRoutine(IeShowAfter(kJoystickStepDelay, TutorialStepType::JoyStickRotate));
        break;
    case TutorialStepType::JoyStickRotate:
        ShowTutorial(TutorialStepType::SwapWeapon);
        break;
    case TutorialStepType::SwapWeapon:
        // The last step shows nothing further; the overlay goes away in ConpleteTutorialCallback.
        if (PlayerProfile* profile = PanelCalls::Profile()) profile->tutorialProfile.SetComplete();
        break;
    default:
        // The next step is the next enum value: ViewZombieStart (0) leads to ClickBattle (1), and
        // so on up to NextStartBattle (6). Adding or moving a value therefore changes the order of
        // the tutorial.
        ShowTutorial(static_cast<TutorialStepType>(EnumValue(e.Step) + 1));
        break;
    }
}

// Being a routine, the wait is cancelled by StopAllRoutines when another step or the end of the
// tutorial comes first.
engine::Routine TutorialPanel::IeShowAfter(float seconds, TutorialStepType step) {
    co_await engine::Wait{seconds};
    ShowTutorial(step);
}

void TutorialPanel::ConpleteTutorialCallback(const ConpleteTutorialEvent&) {
    // A step still waiting (the opening, the joystick step's delay) must not bring the overlay back.
    StopAllRoutines();
    // As in CompleteTutStepCallback, the zoom has to be ended apart from the routines.
    if (circleTrans) engine::Tweens::Kill(*circleTrans);
    SetShown(btnTap, false);
    if (guiMask) SetShown(guiMask->gameObject(), false);
    if (hint) hint->Hide();
    Hide();
}

void TutorialPanel::OnTap() {
    // One catcher serves two steps, so a tap goes to the earlier one still open: with step 0 done
    // and step 7 not, it marks step 7. With both done it does nothing.
    if (!PanelCalls::TutorialStepDone(TutorialStepType::ViewZombieStart)) {
        PanelCalls::MarkTutorialStep(TutorialStepType::ViewZombieStart);
    } else if (!PanelCalls::TutorialStepDone(TutorialStepType::JoyStickRotate)) {
        PanelCalls::MarkTutorialStep(TutorialStepType::JoyStickRotate);
    }
}

void TutorialPanel::SetShown(engine::GameObject* object, bool shown) {
    // Accepts null, so callers can pass optional objects such as btnTap without a test of their
    // own.
    if (object) object->SetActive(shown);
}
