/*
 * Applies the profile's handedness to a list of rectangles, starting each time from placements
 * recorded before the first change. Enabling, starting and a settings event all lead through
 * FollowSettings to SetLeftHanded, which does nothing harmful when repeated because it never reads
 * the current placement back.
 */
#include "ui/HandedLayout.h"

#include "core/EventManager.h"
#include "core/PlayerProfile.h"
#include "core/events/SettingsChangedEvent.h"
#include "engine/ui/RectTransform.h"
#include "ui/PanelCalls.h"

using Corvane::Core::Runtime::EventManager::EventDelegate;
using Corvane::Core::Runtime::EventManager::EventManager;

void HandedLayout::OnEnable() {
    EventManager::Instance().AddListener(EventDelegate<SettingsChangedEvent>::Of<&HandedLayout::SettingsChangedCallback>(this));
    // Catches up with a change made while the component was disabled and not listening.
    FollowSettings();
}

void HandedLayout::OnDisable() {
    EventManager::Instance().RemoveListener(EventDelegate<SettingsChangedEvent>::Of<&HandedLayout::SettingsChangedCallback>(this));
}

void HandedLayout::Start() { FollowSettings(); }

void HandedLayout::SettingsChangedCallback(const SettingsChangedEvent&) { FollowSettings(); }

void HandedLayout::FollowSettings() {
    if (const PlayerProfile* profile = PanelCalls::Profile()) SetLeftHanded(profile->settingsProfile.leftHanded);
}

void HandedLayout::Record() {
    // A second recording could take mirrored placements for the right-handed ones. An empty list
    // records nothing, so a later call can still do it.
    if (!rightHanded_.empty() || mirrored.empty()) return;
    for (engine::RectTransform* rt : mirrored)
        rightHanded_.push_back({engine::Ref<engine::RectTransform>(rt), rt->anchorMin(), rt->anchorMax(), rt->pivot(),
                                rt->anchoredPosition()});
}

void HandedLayout::SetLeftHanded(bool left) {
    Record();
    left_ = left;
    for (const Placement& p : rightHanded_) {
        engine::RectTransform* rt = p.rect.get();
        if (!rt) continue;
        if (!left) {
            rt->SetAnchors(p.anchorMin, p.anchorMax);
            rt->SetPivot(p.pivot);
            rt->SetAnchoredPosition(p.position);
            continue;
        }
        // x' = W - x for every edge: the anchors swap ends, the pivot and the offset turn over.
        rt->SetAnchors({1.0f - p.anchorMax.x, p.anchorMin.y}, {1.0f - p.anchorMin.x, p.anchorMax.y});
        // Pivot x 0.25 becomes 0.75 and offset x 40 becomes -40, while y is kept.
        rt->SetPivot({1.0f - p.pivot.x, p.pivot.y});
        rt->SetAnchoredPosition({-p.position.x, p.position.y});
    }
}
