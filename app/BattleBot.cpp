/*
 * Plays by queueing touches and keys into the engine's input. Each Update first releases the key
 * pressed before, then checks that the bot is playing and the officer is alive, and picks battle
 * or testing-room play from the scene view. Either way Track chooses the zombie and makes its
 * per-zombie draws, Manage handles guns, kicks and backing off, and Aim places the finger. Track
 * has to run first because the other two read target_. StopAll drops the inputs and the target
 * whenever there is nothing to play.
 */
#include "app/BattleBot.h"

#include <algorithm>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "app/BotLoadout.h"
#include "battle/GameController.h"
#include "core/GameManager.h"
#include "core/Layers.h"
#include "core/PlayerProfile.h"
#include "core/SceneViewManager.h"
#include "enemies/EnemyBase.h"
#include "enemies/EnemyTakeDamage.h"
#include "engine/automation/Automation.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "player/LineRenderGun.h"
#include "player/PlayerBase.h"
#include "player/WeaponBase.h"

namespace {

constexpr float kCanvasHeight = 1080.0f;
constexpr float kLowMagazine = 0.35f;       // a share of the magazine a skilled player tops up
constexpr float kTacticsSkill = 0.5f;       // below this a player reloads only when the magazine is dry
// Parts in the order a player goes for them: the largest first.
constexpr const char* kParts[] = {"Body", "Head", "Legs"};

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

} // namespace

// Accepts the three names or a plain number; text left over after the number, as in "0.5x", makes
// it unreadable.
std::optional<float> BattleBot::ParseSkill(const std::string& skill) {
    if (skill == "weak") return kWeak;
    if (skill == "medium") return kMedium;
    if (skill == "strong") return kStrong;
    char* end = nullptr;
    const float value = std::strtof(skill.c_str(), &end);
    // An empty string needs its own test because strtof stops at its terminator, just as after a
    // good number. The range test is written as a negation so that NaN is refused too.
    if (skill.empty() || *end != '\0' || !(value >= 0.0f && value <= 1.0f)) return std::nullopt;
    return value;
}

// Linear in skill: weak gives 0.12 + 0.6 * 0.75 = 0.57 s, medium 0.42 s and strong 0.18 s.
double BattleBot::ReactionSeconds(float skill) { return 0.12 + 0.6 * (1.0 - Clamp01(skill)); }

float BattleBot::AimSpread(float skill) {
    const float miss = 1.0f - Clamp01(skill);
    return 6.0f + 90.0f * miss * std::sqrt(miss);
}

bool BattleBot::SetSkill(const std::string& skill) {
    if (skill == "none") {
        playing_ = false;
        StopAll();
        return true;
    }
    auto value = ParseSkill(skill);
    // A refused skill changes nothing: the bot goes on as it was, playing or not.
    if (!value) return false;
    skill_ = *value;
    playing_ = true;
    return true;
}

// Queues the Up of a touch and the release of a key still held; both calls do nothing when nothing
// is held.
void BattleBot::OnDisable() {
    Lift();
    ReleaseKeys();
}

// Runs on every idle frame, so each step checks its own flag and repeated calls queue no further
// input. Clearing target_ makes Track treat the next zombie as new, with fresh draws and a fresh
// reaction time.
void BattleBot::StopAll() {
    Lift();
    ReleaseKeys();
    if (backingOff_) Stick(false, {0, 0});
    backingOff_ = false;
    target_ = {};
}

// The comparison is strict, so a chance of 0 never passes. Each call advances rng_, so adding,
// removing or reordering calls changes the later draws for the same seed.
bool BattleBot::Chance(float p) { return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_) < p; }

void BattleBot::Update() {
    // A key stays down from one Update to the next. The release must come before this frame's
    // play, since Press overwrites pressed_ and the old key would then stay down.
    if (pressed_) {
        engine::Input::QueueKey(pressed_, false);
        pressed_ = nullptr;
    }
    GameController* controller = GameController::Instance();
    PlayerBase* officer = controller ? controller->playerController() : nullptr;
    const SceneViewManager* views = SceneViewManager::Instance();
    if (!playing_ || !views || !officer || officer->CheckPlayerIsDie()) {
        StopAll();
        return;
    }
    if (views->sceneView == SceneViewType::GamePlay) PlayBattle(officer);
    else if (views->sceneView == SceneViewType::RoomTesting) PlayRoom(officer);
    else StopAll();
}

void BattleBot::PlayBattle(PlayerBase* officer) {
    Track(Nearest(officer));
    Manage(officer);
    Aim(officer, true);
}

// Passes false for battle, so Aim taps once per shot here even with a Hold gun.
void BattleBot::PlayRoom(PlayerBase* officer) {
    if (backingOff_) Stick(false, {0, 0});
    backingOff_ = false;
    Track(Nearest(officer));
    Manage(officer);
    Aim(officer, false);
}

// Returns the closest living, active zombie, or null when there is none; of two at the same
// distance the first met is kept. A battle uses the controller's list, the testing room searches
// the scene.
EnemyBase* BattleBot::Nearest(PlayerBase* officer) const {
    EnemyBase* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    auto consider = [&](EnemyBase* zombie) {
        if (!zombie || zombie->CheckEnemyDie() || !zombie->gameObject()->activeInHierarchy()) return;
        const float d = glm::distance(zombie->transform().position(), officer->transform().position());
        if (d < bestDistance) bestDistance = d, best = zombie;
    };
    if (SceneViewManager::Instance()->sceneView == SceneViewType::GamePlay) {
        for (const auto& entry : GameController::Instance()->Zombies) consider(entry.get());
    } else {
        for (EnemyBase* zombie : engine::FindObjectsOfType<EnemyBase>()) consider(zombie);
    }
    return best;
}

void BattleBot::Track(EnemyBase* zombie) {
    // Keeps the draws and seenAt steady while the same zombie stays nearest. One that loses that
    // place and regains it is drawn for again.
    if (zombie == target_.zombie) return;
    target_.zombie = zombie;
    // Both draws come before the null check, so losing the target also uses up two numbers; moving
    // them would shift the later draws for a given seed.
    target_.knowsWeakSpot = Chance(skill_);
    target_.backsOff = Chance(skill_);
    target_.seenAt = engine::Time::time();
    target_.parts = {};
    if (!zombie) return;
    receivers_.clear();
    zombie->gameObject()->GetComponentsInChildren(receivers_);
    // A part with no receiver of that name stays null, which MeantPoint skips; if two share a
    // name, the last one found is kept.
    for (EnemyTakeDamage* receiver : receivers_)
        for (size_t i = 0; i < std::size(kParts); ++i)
            if (receiver->gameObject()->name() == kParts[i]) target_.parts[i] = &receiver->transform();
}

// Decides on the guns first, then the kick, then backing off. The gun and kick presses share
// nextAction_, so at most one key is pressed per call, which is all pressed_ can remember.
void BattleBot::Manage(PlayerBase* officer) {
    const double now = engine::Time::time();
    const bool busy = officer->GetKickState() || officer->GetSwapState() || officer->GetReloadState();
    WeaponBase* gun = officer->equippedWeapon;
    const double reaction = ReactionSeconds(skill_);
    const bool battle = SceneViewManager::Instance()->sceneView == SceneViewType::GamePlay;
    // With no target the zombie counts as immensely far off, so the bot may still reload or change
    // guns between zombies.
    glm::vec3 d(1e9f);
    if (target_.zombie) d = target_.zombie->transform().position() - officer->transform().position();
    const float distance = target_.zombie ? glm::length(d) : 1e9f;

    // Drawn on the first battle call, and again only after a testing-room call has set battleSeen_
    // back to false. The clearing must precede the next store into magazines_, or it would wipe
    // the gun in hand.
    if (battle && !battleSeen_) knowsGuns_ = Chance(skill_), magazines_.clear();
    battleSeen_ = battle;
    if (gun) magazines_[officer->EquippedWeaponType()] = gun->GetAmmunitionCurrent();
    if (!gun || busy) {
        // nothing to do with the guns while the hands are full
    } else if (gun->GetAmmunitionCurrent() <= 0) {
        // A negative emptySince_ means the dry magazine has not been noticed yet. The swap is
        // drawn once at that moment, not on each frame of the wait.
        if (emptySince_ < 0.0) {
            emptySince_ = now;
            swapWhenDry_ = battle && skill_ >= kTacticsSkill && Chance(skill_);
        }
        if (now - emptySince_ >= reaction && now >= nextAction_) {
            // Dry with a zombie close: the other gun's magazine comes sooner than a reload.
            const bool swap = swapWhenDry_ && distance < kSwapReach && OtherGun(officer, true);
            Press(swap ? "Q" : "R");
            nextAction_ = now + 0.3;
            // Starts the wait afresh: if the magazine is still empty once the hands are free, the
            // bot notices it again and presses once more.
            emptySince_ = -1.0;
        }
    } else {
        emptySince_ = -1.0;
        // With a total of 30 the limit is 10.5, so 10 rounds count as low and 11 do not.
        const bool low = gun->GetAmmunitionCurrent() < kLowMagazine * static_cast<float>(gun->GetAmmunitionTotal());
        // Changing guns needs only 14 units of room, the reload below needs 27: with the nearest
        // zombie at 20 units the bot may swap but does not top up.
        if (battle && knowsGuns_ && distance > kSwapReach && now >= nextAction_ && OtherGunStronger(officer, distance)) {
            Press("Q");
            nextAction_ = now + 0.5;
        } else if (battle && low && distance > kFireReach && skill_ >= kTacticsSkill && now >= nextAction_) {
            Press("R");
            nextAction_ = now + 0.5;
        }
    }
    if (!battle || !target_.zombie) {
        if (backingOff_) Stick(false, {0, 0});
        backingOff_ = false;
        return;
    }
    // d runs from the officer to the zombie, with positive z ahead. A zombie 5 ahead and 2 aside
    // is in the box; one 8 ahead, or one behind, is not.
    const bool inKickBox = d.z > 0.0f && d.z < kKickReach && std::abs(d.x) < kKickWidth;
    if (inKickBox && !busy && now >= nextAction_ && now - target_.seenAt >= reaction) {
        Press("F");
        // The pause after a kick shrinks with skill: 0.85 s for weak, 0.7 s for medium, 0.46 s for
        // strong.
        nextAction_ = now + 0.4 + (1.0 - skill_) * 0.6;
    }
    // There is no lower limit on z, so a zombie level with the officer or behind him also counts.
    // The stick is let go during a kick.
    const bool backOff = target_.backsOff && d.z < kBackOffReach && !officer->GetKickState();
    if (backOff != backingOff_) Stick(backOff, backOff ? glm::vec2(-1.0f, 0.0f) : glm::vec2(0.0f));
    backingOff_ = backOff;
}

// Gives the gun not in hand, or nothing when the second slot is empty or both slots hold the same
// type. With loaded set, a gun last seen empty is refused too, while one not yet seen passes.
std::optional<WeaponType> BattleBot::OtherGun(PlayerBase* officer, bool loaded) const {
    const auto& equips = GameManager::Instance()->PlayerProfile()->WeaponProfile.weaponEquips;
    if (equips.size() < 2 || equips[1] == EnumValue(WeaponType::None)) return std::nullopt;
    const WeaponType current = officer->EquippedWeaponType();
    const auto other = static_cast<WeaponType>(equips[0] == EnumValue(current) ? equips[1] : equips[0]);
    if (other == current) return std::nullopt;
    const auto seen = magazines_.find(other);
    if (loaded && seen != magazines_.end() && seen->second <= 0) return std::nullopt;
    return other;
}

bool BattleBot::OtherGunStronger(PlayerBase* officer, float distance) const {
    // An empty stronger gun is still worth taking while no zombie is in reach: there is time to reload.
    auto other = OtherGun(officer, distance < kFireReach);
    if (!other) return false;
    const GameManager& content = *GameManager::Instance();
    const float scale = content.gameConfig.dataWeaponX;
    // Strictly greater, so two equal guns are never swapped back and forth.
    return BotLoadout::SustainedDamage(content.GetWeaponData(*other), scale) >
           BotLoadout::SustainedDamage(content.GetWeaponData(officer->EquippedWeaponType()), scale);
}

// Needs a target: Aim calls this through TouchPoint only after finding a zombie in reach.
glm::vec3 BattleBot::MeantPoint(PlayerBase* officer) const {
    EnemyBase* zombie = target_.zombie;
    const glm::vec3 middle = zombie->centerBody ? zombie->centerBody->position() : zombie->transform().position();
    if (!target_.knowsWeakSpot) return middle;
    WeaponBase* gun = officer->equippedWeapon;
    const glm::vec3 muzzle = gun && gun->lineGun ? gun->lineGun->GetPositionStartPoin() : officer->transform().position();
    // Only a hit on an Enemy3NoDamage object rules a part out; a hit on the Enemy layer, or no
    // hit, lets it be chosen. If every part is ruled out, the middle of the body is used.
    const int mask = static_cast<int>(Layers::Mask(Layers::Enemy) | Layers::Mask(Layers::Enemy3NoDamage));
    // The first part a shot from the muzzle reaches without sparking off armour.
    for (engine::Transform* part : target_.parts) {
        if (!part) continue;
        const glm::vec3 at = part->position();
        engine::RaycastHit hit;
        const bool blocked = engine::Physics::Linecast(muzzle, at, hit, mask) && hit.transform() &&
                             hit.transform()->gameObject()->layer() == Layers::Enemy3NoDamage;
        if (!blocked) return at;
    }
    return middle;
}

std::optional<glm::vec2> BattleBot::TouchPoint(PlayerBase* officer) const {
    engine::Camera* camera = engine::Camera::main();
    const glm::vec3 meant = MeantPoint(officer);
    const glm::vec3 screen = camera->WorldToScreenPoint(meant);
    // The point lies behind the camera, where no touch can stand for it; Aim then lifts the
    // finger.
    if (screen.z <= 0.0f) return std::nullopt;
    if (!target_.knowsWeakSpot) return glm::vec2(screen);
    // The officer aims at the height where the touch meets the shooting surface, as the aim marker
    // shows: a skilled player touches so that height is the part's.
    engine::RaycastHit hit;
    const int surface = static_cast<int>(Layers::Mask(Layers::ShootRaycast));
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(glm::vec2(screen)), hit, 1000.0f, surface))
        return glm::vec2(screen);
    // Keeps the place where the ray met the surface but takes the part's height. If the part is 4
    // high and the ray meets the surface at 1, the touch moves to where the surface is 4 high.
    const glm::vec3 onSurface = camera->WorldToScreenPoint({hit.point.x, meant.y, hit.point.z});
    return onSurface.z > 0.0f ? std::optional<glm::vec2>(glm::vec2(onSurface)) : glm::vec2(screen);
}

void BattleBot::Aim(PlayerBase* officer, bool battle) {
    WeaponBase* gun = officer->equippedWeapon;
    const bool busy = officer->GetReloadState() || officer->GetKickState() || officer->GetSwapState();
    const bool inReach = target_.zombie && glm::distance(target_.zombie->transform().position(),
                                                         officer->transform().position()) < kFireReach;
    const double now = engine::Time::time();
    // The reaction time holds back only a new touch; a finger already down follows a new target at
    // once.
    const bool reacted = fingerDown_ || now - target_.seenAt >= ReactionSeconds(skill_);
    if (!engine::Camera::main() || !gun || busy || !inReach || !reacted || gun->GetAmmunitionCurrent() <= 0) {
        Lift();
        return;
    }
    auto point = TouchPoint(officer);
    if (!point) {
        Lift();
        return;
    }
    // Turns canvas units into pixels: on a 720-high screen the factor is 0.667, so medium's spread
    // of 37.8 becomes about 25 pixels.
    const float toScreen = static_cast<float>(engine::Screen::height()) / kCanvasHeight;
    if (battle && gun->GetFireType() == FireType::Hold) {
        if (!fingerDown_) {
            std::normal_distribution<float> spread(0.0f, AimSpread(skill_) * toScreen);
            // Drawn once per touch and kept while the finger moves, so a held touch stays off by
            // the same amount. The sideways error is 0.3 of the vertical one.
            aimError_ = {spread(rng_) * 0.3f, spread(rng_)};
            Touch(officer, *point + aimError_);
        } else if (glm::distance(*point + aimError_, fingerAt_) > 2.0f) {
            fingerAt_ = *point + aimError_;
            engine::Input::QueuePointer({kFinger, fingerAt_, engine::PointerPhase::Move});
        }
        return;
    }
    // A Tap gun (and every shot in the testing room): one touch per shot, the next once the last has
    // fired, each with its own error.
    if (fingerDown_) {
        // Ends the tap on the Update after it began; the next touch can come on a later Update at
        // the earliest.
        Lift();
    } else if (!officer->IsCanFire && now >= nextTouch_) {
        std::normal_distribution<float> spread(0.0f, AimSpread(skill_) * toScreen);
        aimError_ = {spread(rng_) * 0.3f, spread(rng_)};
        Touch(officer, *point + aimError_);
        // With a GetRateOfFire of 0.6 and medium skill the next touch waits at least 0.3 + 0.2 =
        // 0.5 s.
        nextTouch_ = now + gun->GetRateOfFire() * 0.5 + (1.0 - skill_) * 0.4;
    }
}

void BattleBot::Touch(PlayerBase*, glm::vec2 at) {
    engine::Input::QueuePointer({kFinger, at, engine::PointerPhase::Down});
    fingerDown_ = true;
    fingerAt_ = at;
}

void BattleBot::Lift() {
    if (!fingerDown_) return;
    // Sent at the last position queued, so the touch ends where it was; the check above keeps an
    // Up from going out without its Down.
    engine::Input::QueuePointer({kFinger, fingerAt_, engine::PointerPhase::Up});
    fingerDown_ = false;
}

// Keeps the pointer, not a copy, so key must outlive the press; the callers pass string literals.
void BattleBot::Press(const char* key) {
    engine::Input::QueueKey(key, true);
    pressed_ = key;
}

void BattleBot::ReleaseKeys() {
    if (pressed_) engine::Input::QueueKey(pressed_, false);
    pressed_ = nullptr;
}

void BattleBot::Stick(bool hold, glm::vec2 axes) {
    // The stick when the HUD has one; the walking keys otherwise.
    if (engine::Automation::DriveStick(hold, axes)) return;
    // Stands in only for a push towards negative x, the one Manage uses. Any other call, including
    // letting go, queues the key as released.
    engine::Input::QueueKey("A", hold && axes.x < 0.0f);
}
