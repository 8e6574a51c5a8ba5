#pragma once
// The platform's in-app review flow, kept across scene loads (the first one made stays; later
// copies destroy themselves). When the flow cannot be requested or launched, the game's store page
// opens instead. This build runs where no review service exists, so every request takes that way.
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class InAppReview : public engine::Component {
public:
    // The kept instance; a reference, so an instance gone with its engine reads as none.
    static inline engine::Ref<InAppReview> I;
    // The build's application identifier, the store page's `id`.
    static constexpr const char* kApplicationId = "com.precinctz.game";
    static constexpr const char* kStoreDetails = "https://play.google.com/store/apps/details";

    void StartRequestReview();
    engine::Routine RequestReview();

    static std::string StorePage();

protected:
    void Awake() override;
};
