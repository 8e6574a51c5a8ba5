/*
 * Runs the rating prompt, from the request to the stored answer. CheckShow notes that a prompt is
 * wanted, and OnWinPanelIn opens it once the win panel is in. Star taps set _rateCount and replay
 * the row, and the rate button hands that count to IeRate, which may start a review and then hides
 * the panel. Rate and Never store an answer that stops later prompts; Later stores nothing.
 */
#include "ui/PanelRating.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIElement.h"
#include "ui/InAppReview.h"
#include "ui/UIMainManager.h"
#include "ui/WinPanel.h"

void PanelRating::CheckShow() {
    if (engine::Preferences::GetInt(kShowRateKey, 0) != 0) return;
    // Remembered first, so that the prompt opens at once if the win panel is already shown, or
    // otherwise when OnWinPanelIn is called.
    asked_ = true;
    const UIMainManager* ui = UIMainManager::Instance();
    const engine::UIElement* win = ui && ui->winPanel ? ui->winPanel->UiElement() : nullptr;
    if (win && win->state() == engine::UIElement::State::Shown) OnWinPanelIn();
}

void PanelRating::OnWinPanelIn() {
    if (!asked_) return;
    // Uses the request up, so another call without a new CheckShow opens nothing.
    asked_ = false;
    rated_ = false;  // a new prompt may ask for one review
    gameObject()->SetActive(true);
}

void PanelRating::Start() {
    for (size_t i = 0; i < _btnArray.size(); ++i)
        if (_btnArray[i]) _btnArray[i]->onClick().AddListener([this, i] { OnChooseStar(static_cast<int>(i)); });
    if (_btnRate) _btnRate->onClick().AddListener([this] {
        // Once per prompt: a second tap while it waits to hide, or after a star refilled the row,
        // would ask for the review again.
        if (rated_) return;
        rated_ = true;
        _btnRate->SetInteractable(false);
        StartRoutine(IeRate(_rateCount));
        // Stored as soon as the routine is started, without waiting for the panel to hide.
        AnswerForGood();
    });
    if (_btnLater) _btnLater->onClick().AddListener([this] { Hide(); });
    if (_btnNever) _btnNever->onClick().AddListener([this] {
        AnswerForGood();
        Hide();
    });
    OnShow();
}

void PanelRating::OnShow() {
    _rateCount = kNoChoice;
    for (size_t i = 0; i < _btnArray.size(); ++i) SetStar(i, true);
    // Stays off after a rating, so showing the row again cannot offer a second one.
    if (_btnRate) _btnRate->SetInteractable(!rated_);
}

void PanelRating::Hide() { gameObject()->SetActive(false); }

void PanelRating::OnChooseStar(int star) {
    _rateCount = star;
    StartRoutine(IeFillStars());
}

void PanelRating::RateForUs(int rateCount) {
    _rateCount = rateCount;
    // Leaves the stored answer alone, unlike the rate button.
    StartRoutine(IeRate(rateCount));
}

engine::Routine PanelRating::IeFillStars() {
    // The stars past the choice show empty, so the choice reads at a glance.
    if (_btnRate) _btnRate->SetInteractable(false);
    for (size_t i = 0; i < _btnArray.size(); ++i) SetStar(i, false);
    // The choice is an index counted from 0, so choosing 2 fills stars 0, 1 and 2 with a pause
    // after each. The size test keeps a larger count inside the row.
    for (int i = 0; i <= _rateCount && i < static_cast<int>(_btnArray.size()); ++i) {
        SetStar(static_cast<size_t>(i), true);
        co_await engine::Wait{kFillStep};
    }
    if (_btnRate) _btnRate->SetInteractable(!rated_);
}

engine::Routine PanelRating::IeRate(int rateCount) {
    if (InAppReview* review = InAppReview::I.get(); review && rateCount >= kReviewFrom) review->StartRequestReview();
    // The wait grows with the choice: a count of 4 waits four fill steps plus the hide delay.
    co_await engine::Wait{static_cast<float>(rateCount) * kFillStep + kHideDelay};
    Hide();
}

void PanelRating::AnswerForGood() {
    engine::Preferences::SetInt(kShowRateKey, 1);
    engine::Preferences::Save();
}

void PanelRating::SetStar(size_t index, bool gold) {
    // An index past the row or an empty entry is ignored, so callers need not check the buttons.
    if (index >= _btnArray.size() || !_btnArray[index]) return;
    if (auto* image = _btnArray[index]->GetComponent<engine::Image>()) image->SetSprite(gold ? _goldStar : _silverStar);
}
