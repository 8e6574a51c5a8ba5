#pragma once
// The arsenal shop's 3D officer: shows the chosen gun, idles for 2 s, then fires a demonstration
// burst for 2 s at the gun's own rate, over and over; heard only while the shop is open (its light
// is shown). Follows the gun chosen in the shop and hands it to the battle controller.
#include <vector>

#include "core/Enums.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class GameObject;
}
class EndOpenShopEvent;
class OnEquipWeaponEvent;
class StartOpenShopEvent;
class WeaponPreview;

class PlayerShopView : public engine::Component {
    friend engine::HookAccess;

public:
    static constexpr float kIdlePhase = 2.0f;
    static constexpr float kFirePhase = 2.0f;
    static constexpr float kShotMargin = 0.08f;
    static constexpr float kSparkScale = 1.2f;
    static constexpr float kSwapSettle = 0.1f;
    static constexpr float kVolume = 0.5f;

    void RaiseCurrentWeaponSelect();
    void StartOpenShopCallback(const StartOpenShopEvent& e);
    void EndOpenShopCallback(const EndOpenShopEvent& e);
    void OnEquipWeaponEventCallback(const OnEquipWeaponEvent& e);
    engine::Routine IeSwapWeaponDone();

    engine::GameObject* camera = nullptr;
    std::vector<WeaponPreview*> playerViews;  // by WeaponType value
    engine::GameObject* directionalLight = nullptr;
    WeaponType currentWeapon = WeaponType::None;
    engine::Animator* animator = nullptr;
    bool IsWeaponSwap = false;
    float fireTime = 0.0f;
    float fireRate = 0.0f;
    float idleTime = 0.0f;
    float fireRateTimer = 0.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void ShowModel(WeaponType weapon);
    void DemonstrationShot();
    WeaponPreview* Shown() const;
};
