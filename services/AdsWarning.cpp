/*
 * Slides a warning panel in and out on the ad manager's signal, stopping the previous slide or
 * countdown before a new one starts.
 */
#include "services/AdsWarning.h"

#include <string>

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/AdsManager.h"

void AdsWarning::Awake() { _rect = GetComponent<engine::RectTransform>(); }

void AdsWarning::OnEnable() {
    // The callback tests a Ref instead of using a bare this, so a signal to a destroyed component
    // does nothing.
    listenerId_ = AdsManager::AddPrepareShowLoopIntersAdsListener([self = engine::Ref<AdsWarning>(this)](bool show) {
        if (self) self->OnPrepareShowLoopIntersAds(show);
    });
}

void AdsWarning::OnDisable() {
    AdsManager::RemovePrepareShowLoopIntersAdsListener(listenerId_);
    listenerId_ = 0;
}

void AdsWarning::SlideTo(glm::vec3 position) {
    if (!_rect) return;
    engine::RectTransform* rect = _rect;
    // Two live tweens would both write the position.
    engine::Tweens::Kill(this);
    engine::Tweens::Vector3([rect] { return rect->anchoredPosition3D(); },
                            [rect](const glm::vec3& v) { rect->SetAnchoredPosition3D(v); }, position, _time,
                            engine::TweenTarget::Of(this));
}

void AdsWarning::OnPrepareShowLoopIntersAds(bool show) {
    if (!show) {
        SlideTo(_posHide);
        return;
    }
    SlideTo(_posShow);
    // A repeated signal restarts the count instead of leaving two routines writing one text.
    StopAllRoutines();
    StartRoutine(CountDown());
}

engine::Routine AdsWarning::CountDown() {
    // Shows 3, 2, 1 and 0 for a second each, so this slide back starts after about 4 s.
    for (int n = kCountFrom; n >= 0; --n) {
        if (_tmpContent) _tmpContent->SetText("Ads start after : " + std::to_string(n) + "s");
        co_await engine::Wait{1.0f};
    }
    SlideTo(_posHide);
}
