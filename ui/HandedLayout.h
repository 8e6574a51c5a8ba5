#pragma once
// Mirrors a panel's controls for a left-handed player: each listed element's anchors, pivot and
// position are reflected across the middle of its parent, so its rectangle is the exact mirror of
// the right-handed one (the stick moves to the right, the action buttons to the left) and its
// contents keep their own look. The right-handed layout is the one the scene was built with; it
// is taken once, before the first change. Follows the settings profile's `leftHanded` when it
// starts and on every SettingsChangedEvent. The tutorial's guide mask cuts its hole around a
// widget's place on screen every frame, so it follows the moved widgets by itself.
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class RectTransform;
}
class SettingsChangedEvent;

class HandedLayout : public engine::Component {
public:
    std::vector<engine::RectTransform*> mirrored;

    void SetLeftHanded(bool left);
    bool leftHanded() const { return left_; }

    void SettingsChangedCallback(const SettingsChangedEvent& e);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override; // the profile is loaded by then (the panels are built before it)

private:
    struct Placement {
        engine::Ref<engine::RectTransform> rect;
        glm::vec2 anchorMin, anchorMax, pivot, position;
    };
    void Record();
    void FollowSettings();

    std::vector<Placement> rightHanded_;
    bool left_ = false;
};
