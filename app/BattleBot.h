#pragma once
// The automation's player: it plays the battles with what a player has, touches at the zombies'
// screen positions, the stick (or the walking keys) and the action keys, which do what the HUD's
// buttons do. Nearest zombie first: it taps or holds on it, reloads when the magazine is empty,
// kicks a zombie that has come close, and backs off while one is closer still. Skill in [0, 1]
// sets how quickly it reacts and how closely it aims.
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

class EnemyBase;
class PlayerBase;

class BattleBot : public engine::Component {
public:
    static constexpr int kFinger = 7;            // apart from the script's and the stick's fingers
    static constexpr float kFireReach = 27.0f;   // the officer auto-aims within 28 units
    static constexpr float kKickReach = 7.5f;    // ahead of the officer
    static constexpr float kKickWidth = 3.0f;    // to each side
    static constexpr float kBackOffReach = 6.0f;

    // "weak", "medium", "strong", a number in [0, 1], or "none" (stops playing); false when unreadable.
    bool SetSkill(const std::string& skill);
    static std::optional<float> ParseSkill(const std::string& skill);
    bool playing() const { return playing_; }
    float skill() const { return skill_; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    EnemyBase* Nearest(PlayerBase* officer) const;
    void Aim(PlayerBase* officer, EnemyBase* target);
    // The world point to touch for `target`: its body, or a tank's head (see the .cpp).
    glm::vec3 TouchPoint(EnemyBase* target) const;
    void Move(PlayerBase* officer, EnemyBase* target);
    void Press(const char* key);
    void ReleaseKeys();
    void Lift();
    void Stick(bool hold, glm::vec2 axes);

    float skill_ = 0.6f;
    bool playing_ = false;
    bool fingerDown_ = false;
    glm::vec2 fingerAt_{0.0f};
    double nextTouch_ = 0.0;
    double nextAction_ = 0.0;
    const char* pressed_ = nullptr;  // an action key pressed last frame, released this one
    bool backingOff_ = false;
};
