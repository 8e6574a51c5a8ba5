#include "app/BattleBot.h"

#include <cstdlib>
#include <limits>

#include "battle/GameController.h"
#include "core/SceneViewManager.h"
#include "enemies/EnemyBase.h"
#include "engine/automation/Automation.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "player/PlayerBase.h"
#include "player/WeaponBase.h"

std::optional<float> BattleBot::ParseSkill(const std::string& skill) {
    if (skill == "weak") return 0.25f;
    if (skill == "medium") return 0.6f;
    if (skill == "strong") return 0.95f;
    char* end = nullptr;
    const float value = std::strtof(skill.c_str(), &end);
    if (skill.empty() || *end != '\0' || !(value >= 0.0f && value <= 1.0f)) return std::nullopt;
    return value;
}

bool BattleBot::SetSkill(const std::string& skill) {
    if (skill == "none") {
        playing_ = false;
        Lift();
        ReleaseKeys();
        Stick(false, {0, 0});
        return true;
    }
    auto value = ParseSkill(skill);
    if (!value) return false;
    skill_ = *value;
    playing_ = true;
    return true;
}

void BattleBot::OnDisable() {
    Lift();
    ReleaseKeys();
}

void BattleBot::Update() {
    if (pressed_) {
        engine::Input::QueueKey(pressed_, false);
        pressed_ = nullptr;
    }
    GameController* controller = GameController::Instance();
    PlayerBase* officer = controller ? controller->playerController() : nullptr;
    const bool battle = SceneViewManager::Instance() && SceneViewManager::Instance()->sceneView == SceneViewType::GamePlay;
    if (!playing_ || !battle || !officer || officer->CheckPlayerIsDie()) {
        Lift();
        if (backingOff_) Stick(false, {0, 0});
        backingOff_ = false;
        return;
    }
    EnemyBase* target = Nearest(officer);
    Move(officer, target);
    Aim(officer, target);
}

EnemyBase* BattleBot::Nearest(PlayerBase* officer) const {
    EnemyBase* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& entry : GameController::Instance()->Zombies) {
        EnemyBase* zombie = entry.get();
        if (!zombie || zombie->CheckEnemyDie() || !zombie->gameObject()->activeInHierarchy()) continue;
        const float d = glm::distance(zombie->transform().position(), officer->transform().position());
        if (d < bestDistance) bestDistance = d, best = zombie;
    }
    return best;
}

void BattleBot::Move(PlayerBase* officer, EnemyBase* target) {
    const double now = engine::Time::time();
    const bool busy = officer->GetKickState() || officer->GetSwapState();
    WeaponBase* gun = officer->equippedWeapon;
    if (gun && gun->GetAmmunitionCurrent() <= 0 && !officer->GetReloadState() && !busy && now >= nextAction_) {
        Press("R");
        nextAction_ = now + 0.3;
    }
    bool backOff = false;
    if (target) {
        const glm::vec3 d = target->transform().position() - officer->transform().position();
        const bool inKickBox = d.z > 0.0f && d.z < kKickReach && std::abs(d.x) < kKickWidth;
        if (inKickBox && !busy && now >= nextAction_) {
            Press("F");
            nextAction_ = now + 0.4 + (1.0 - skill_) * 0.6;
        }
        backOff = d.z < kBackOffReach && !officer->GetKickState();
    }
    if (backOff != backingOff_) Stick(backOff, backOff ? glm::vec2(-1.0f, 0.0f) : glm::vec2(0.0f));
    backingOff_ = backOff;
}

void BattleBot::Aim(PlayerBase* officer, EnemyBase* target) {
    engine::Camera* camera = engine::Camera::main();
    WeaponBase* gun = officer->equippedWeapon;
    const bool busy = officer->GetReloadState() || officer->GetKickState() || officer->GetSwapState();
    const bool inReach = target && glm::distance(target->transform().position(), officer->transform().position()) < kFireReach;
    if (!camera || !gun || busy || !inReach || gun->GetAmmunitionCurrent() <= 0) {
        Lift();
        return;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(TouchPoint(target));
    if (screen.z <= 0.0f) {
        Lift();
        return;
    }
    const float jitter = (1.0f - skill_) * 30.0f;
    const glm::vec2 at(screen.x + engine::Random::Range(-jitter, jitter), screen.y + engine::Random::Range(-jitter, jitter));
    const double now = engine::Time::time();
    if (gun->GetFireType() == FireType::Hold) {
        if (!fingerDown_) {
            engine::Input::QueuePointer({kFinger, at, engine::PointerPhase::Down});
            fingerDown_ = true;
        } else if (glm::distance(at, fingerAt_) > 2.0f) {
            engine::Input::QueuePointer({kFinger, at, engine::PointerPhase::Move});
        }
        fingerAt_ = at;
        return;
    }
    // A Tap gun: one touch per shot, the next once the last one has fired.
    if (fingerDown_) {
        Lift();
    } else if (!officer->IsCanFire && now >= nextTouch_) {
        engine::Input::QueuePointer({kFinger, at, engine::PointerPhase::Down});
        fingerDown_ = true;
        fingerAt_ = at;
        nextTouch_ = now + gun->GetRateOfFire() * 0.5 + (1.0 - skill_) * 0.4;
    }
}

glm::vec3 BattleBot::TouchPoint(EnemyBase* target) const {
    const glm::vec3 body = target->centerBody ? target->centerBody->position() : target->transform().position();
    // A touch aims at the height where it meets the shooting surface. The tank's armour covers its
    // body, so for a tank the finger goes to the spot of that surface at the height of its head.
    if (target->enemyType != EnemyType::Zombie3) return body;
    const engine::Transform* head = target->transform().FindDeep("Head");
    const engine::GameObject* surface = GameController::Instance()->playerRaycastShoot;
    if (!head || !surface) return body;
    return {head->position().x, head->position().y, surface->transform().position().z};
}

void BattleBot::Lift() {
    if (!fingerDown_) return;
    engine::Input::QueuePointer({kFinger, fingerAt_, engine::PointerPhase::Up});
    fingerDown_ = false;
}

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
    engine::Input::QueueKey("A", hold && axes.x < 0.0f);
}
