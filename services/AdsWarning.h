#pragma once
// The small banner that warns of a looped interstitial: while enabled it listens to the ad
// manager's "a looped ad is about to show" signal. On true it slides to `_posShow` and counts
// "Ads start after : 3s" down to 0s, one step a second, then slides back to `_posHide`; on false
// it slides back at once.
#include <glm/glm.hpp>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
class Text;
} // namespace engine

class AdsWarning : public engine::Component {
public:
    static constexpr int kCountFrom = 3;

    engine::Text* _tmpContent = nullptr;
    glm::vec3 _posShow{0.0f};
    glm::vec3 _posHide{0.0f};
    float _time = 0.3f; // seconds of each slide

    void OnPrepareShowLoopIntersAds(bool show);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine CountDown();
    void SlideTo(glm::vec3 position);

    engine::RectTransform* _rect = nullptr;
    int listenerId_ = 0;
};
