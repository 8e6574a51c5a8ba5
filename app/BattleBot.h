#pragma once
// The automation's player, a model of a player of a given skill. It plays with what a player has:
// touches at screen points (held for Hold guns, one per shot for Tap guns), the stick (or the walking
// keys) and the HUD's buttons through their keys (R reload, F kick, Q swap). It sees what a player
// sees: where the zombies stand on the screen, the magazine on the HUD, where its touch lands (the aim
// marker) and whether a shot sparks off armour.
//
// Skill in [0, 1] (weak 0.25, medium 0.5, strong 0.9) sets:
//   - reaction time: how long after a new zombie comes in reach, or the magazine runs dry, it acts;
//   - aim error: the spread of its touches about the point it means, drawn afresh for every touch;
//   - where it touches: a skilled player (with a chance equal to the skill, per zombie) touches so
//     the shot lands on a part that can be hurt, and past the tank's armour; the rest touch the
//     middle of the body as it appears on the screen;
//   - tactics: taking the stronger of its two guns into the fight, reloading a part-empty magazine
//     while no zombie is near, swapping to the other gun instead of reloading with a zombie close,
//     kicking a zombie that stands in reach, and backing off from one closer still; each is taken
//     with a chance that grows with the skill.
// Outside a battle it plays the testing room: it taps the room's zombie.
//
// Its draws come from its own generator (seeded with the run's seed), never from the game's: the
// game's draws depend only on the seed and the inputs, so a recording replays without the bot.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/Enums.h"
#include "engine/scene/Component.h"

class EnemyBase;
class EnemyTakeDamage;
class PlayerBase;
namespace engine {
class Transform;
}

class BattleBot : public engine::Component {
    friend engine::HookAccess;

public:
    static constexpr int kFinger = 7;            // apart from the script's and the stick's fingers
    static constexpr float kFireReach = 27.0f;   // the officer auto-aims within 28 units
    static constexpr float kKickReach = 7.5f;    // ahead of the officer
    static constexpr float kKickWidth = 3.0f;    // to each side
    static constexpr float kBackOffReach = 6.0f;
    static constexpr float kSwapReach = 14.0f;   // a zombie this close makes a reload too slow
    static constexpr float kWeak = 0.25f, kMedium = 0.5f, kStrong = 0.9f;

    // "weak", "medium", "strong", a number in [0, 1], or "none" (stops playing); false when unreadable.
    bool SetSkill(const std::string& skill);
    static std::optional<float> ParseSkill(const std::string& skill);
    void SetSeed(std::uint32_t seed) { rng_.seed(seed ^ 0x5bd1e995u); }
    bool playing() const { return playing_; }
    float skill() const { return skill_; }

    // The skill's figures, exposed for the tests of the model.
    static double ReactionSeconds(float skill);   // 0.12 s at 1 .. 0.72 s at 0
    static float AimSpread(float skill);          // standard deviation of a touch, canvas units (1080 high)

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct Target {
        EnemyBase* zombie = nullptr;
        bool knowsWeakSpot = false;   // drawn once per zombie
        bool backsOff = false;        // drawn once per zombie
        double seenAt = 0.0;          // when it came in reach
        // Its body parts that take damage, in the order a player goes for them (found once: the
        // bot's frames allocate nothing).
        std::array<engine::Transform*, 3> parts{};
    };

    void PlayBattle(PlayerBase* officer);
    void PlayRoom(PlayerBase* officer);
    EnemyBase* Nearest(PlayerBase* officer) const;
    void Track(EnemyBase* zombie);
    void Manage(PlayerBase* officer);
    std::optional<WeaponType> OtherGun(PlayerBase* officer, bool loaded) const;
    bool OtherGunStronger(PlayerBase* officer, float distance) const;
    void Aim(PlayerBase* officer, bool battle);
    std::optional<glm::vec2> TouchPoint(PlayerBase* officer) const;
    glm::vec3 MeantPoint(PlayerBase* officer) const;
    void Touch(PlayerBase* officer, glm::vec2 at);
    bool Chance(float p);
    void Press(const char* key);
    void ReleaseKeys();
    void Lift();
    void Stick(bool hold, glm::vec2 axes);
    void StopAll();

    float skill_ = kMedium;
    bool playing_ = false;
    std::mt19937 rng_{0x5bd1e995u};
    Target target_;
    std::vector<EnemyTakeDamage*> receivers_; // Track's scratch, kept to spare an allocation a target
    bool fingerDown_ = false;
    glm::vec2 fingerAt_{0.0f};
    glm::vec2 aimError_{0.0f};       // of the touch held now
    double nextTouch_ = 0.0;
    double nextAction_ = 0.0;
    double emptySince_ = -1.0;       // when the magazine was seen empty
    const char* pressed_ = nullptr;  // an action key pressed last frame, released this one
    bool backingOff_ = false;
    // What a player remembers of the second gun: its magazine when it was last in hand (unseen: full).
    std::map<WeaponType, int> magazines_;
    bool knowsGuns_ = false;
    bool swapWhenDry_ = false;       // drawn each time the magazine runs dry         // drawn once per battle: takes the stronger gun into the fight
    bool battleSeen_ = false;
};
