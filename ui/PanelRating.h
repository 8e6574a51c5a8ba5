#pragma once
// The rate-the-game prompt offered after every won level until the player rates or declines for
// good ("IS_SHOW_RATE" = 1). It is shown and hidden by activating its object. Its buttons are wired
// on its first activation in a scene load, which also fills every star; a prompt shown again in the
// same load keeps the stars of the last showing.
//
// A star tap fills the stars up to it one by one (0.1 s apart; the rest show empty) and then
// enables Rate. Rate asks for the review flow when the fifth star or no star is chosen, and hides
// the prompt (rateCount × 0.1 + 0.5) s later; Later only hides it; Never and Rate store the answer.
// Rate answers once per prompt: a star chosen after it does not turn it back on.
// The prompt rises over the win panel once that panel is in and shares its dim.
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
}

class PanelRating : public engine::Component {
public:
    static constexpr const char* kShowRateKey = "IS_SHOW_RATE";
    static constexpr int kNoChoice = 5;
    static constexpr float kFillStep = 0.1f;
    static constexpr float kHideDelay = 0.5f;
    static constexpr int kReviewFrom = 4;  // star index from which the review flow is asked for

    std::vector<engine::Button*> _btnArray;  // the five stars, left to right
    std::string _goldStar, _silverStar;
    engine::Button* _btnRate = nullptr;
    engine::Button* _btnLater = nullptr;
    engine::Button* _btnNever = nullptr;
    int _rateCount = kNoChoice;

    // Called after a win: asks for the prompt unless the player answered it for good. It rises over
    // the win panel once that panel is in (at once when it is in already).
    void CheckShow();
    // The win panel has come in: a prompt asked for rises now.
    void OnWinPanelIn();
    void OnShow();
    void Hide();
    void OnChooseStar(int star);
    void RateForUs(int rateCount);

protected:
    void Start() override;

private:
    engine::Routine IeFillStars();
    engine::Routine IeRate(int rateCount);
    void AnswerForGood();
    void SetStar(size_t index, bool gold);

    bool asked_ = false;  // CheckShow waits for the win panel
    bool rated_ = false;  // Rate was pressed in this prompt
};
