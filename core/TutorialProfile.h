#pragma once
// Tutorial progress: whether it is complete ("c_t", 1 = complete) and one flag per TutorialStepType
// ("t_s_l", a list indexed by step value: 1 done, 0 not done).
//
// Load always leaves a flag for every step: a shorter stored list is padded with 0 (not done).
// A stored text that can be read neither as a list nor as a JSON array gives nine 0 flags, with an
// error naming the key; so does a flag other than 0 or 1 (read as 0) and a "c_t" other than the
// integer 0 or 1. A stored value that needed such a repair stays in the store until the tutorial
// actually changes (Save leaves it alone while nothing did).
#include <cstdint>
#include <vector>

#include "core/Enums.h"
#include "core/IProfile.h"

class TutorialProfile : public IProfile {
public:
    static constexpr const char* kCompleteKey = "c_t";
    static constexpr const char* kStepListKey = "t_s_l";

    TutorialProfile();

    bool IsComplete = false;
    std::vector<std::int32_t> stepList;

    void Save() override;  // "c_t", and "t_s_l" when the list has entries
    void Load() override;

    bool CheckStepDone(TutorialStepType step) const;
    // Marks the step done, saves the flags and raises CompleteTutStepEvent; nothing when already done.
    void SetStepDone(TutorialStepType step);
    // Marks the tutorial complete, saves at once and raises ConpleteTutorialEvent.
    void SetComplete();
    // A started but unfinished tutorial counts as complete (called when the application pauses), so
    // a player who leaves in the middle is not taken through it again.
    void CheckCompleteTutorial();
    // Sets the flags of `first` and every later step back to not done and saves them; nothing is
    // raised. A tutorial resumed after a restart replays its steps from the menu on.
    void ClearStepsFrom(TutorialStepType first);

    static std::vector<std::int32_t> DefaultSteps();

private:
    void PadSteps();
    void Write();        // a real change: writes both keys whatever was stored
    bool RepairFlags();  // true when a flag was neither 0 nor 1

    bool keepStoredComplete_ = false;
    bool keepStoredSteps_ = false;
    std::vector<std::int32_t> loadedSteps_;
};
