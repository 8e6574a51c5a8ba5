/*
 * Runs the shop's preview officer as a repeating cycle of idling and firing. Start picks the first
 * equipped weapon and shows its model; later equip events replace the model, its fire rate and the
 * battle controller's choice. Update advances the idle and fire timers and calls DemonstrationShot
 * when a shot is due. The directional light doubles as the sign that the shop is open, and the
 * shot sound depends on it.
 */
#include "player/PlayerShopView.h"

#include "battle/Effect.h"
#include "battle/GameController.h"
#include "battle/ObjectPool.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/events/EndOpenShopEvent.h"
#include "core/events/OnEquipWeaponEvent.h"
#include "core/events/StartOpenShopEvent.h"
#include "core/events/SwapGunEvent.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "player/AnimatorParamerters.h"
#include "player/WeaponPreview.h"
#include "sound/SoundController.h"

using Corvane::Core::Runtime::EventManager::EventDelegate;
using Corvane::Core::Runtime::EventManager::EventManager;

void PlayerShopView::OnEnable() {
    EventManager& bus = EventManager::Instance();
    bus.AddListener(EventDelegate<StartOpenShopEvent>::Of<&PlayerShopView::StartOpenShopCallback>(this));
    bus.AddListener(EventDelegate<EndOpenShopEvent>::Of<&PlayerShopView::EndOpenShopCallback>(this));
    bus.AddListener(EventDelegate<OnEquipWeaponEvent>::Of<&PlayerShopView::OnEquipWeaponEventCallback>(this));
}

// These delegates mirror the ones added in OnEnable, so a listener added there needs its removal
// here.
void PlayerShopView::OnDisable() {
    EventManager& bus = EventManager::Instance();
    bus.RemoveListener(EventDelegate<StartOpenShopEvent>::Of<&PlayerShopView::StartOpenShopCallback>(this));
    bus.RemoveListener(EventDelegate<EndOpenShopEvent>::Of<&PlayerShopView::EndOpenShopCallback>(this));
    bus.RemoveListener(EventDelegate<OnEquipWeaponEvent>::Of<&PlayerShopView::OnEquipWeaponEventCallback>(this));
}

void PlayerShopView::Start() {
    if (camera) camera->SetActive(false);
    // The arsenal's trailer shows the preview through the battle controller.
    if (GameController* controller = GameController::Instance(); controller && !controller->shopPreviewCamera)
        controller->shopPreviewCamera = camera;
    const auto& equips = GameManager::Instance()->PlayerProfile()->WeaponProfile.weaponEquips;
    // Only the first equipped slot is previewed; an empty list gives None.
    currentWeapon = equips.empty() ? WeaponType::None : static_cast<WeaponType>(equips[0]);
    ShowModel(currentWeapon);
    fireRate = GameManager::Instance()->GetWeaponData(currentWeapon).FireRate;
    if (animator) animator->SetTrigger(AnimatorParamerters::Ak47_Idle);
}

// The model comes from currentWeapon through Shown, so callers set that field first. All views are
// hidden before one is shown, and animator becomes null when the weapon has no view.
void PlayerShopView::ShowModel(WeaponType weapon) {
    for (WeaponPreview* view : playerViews)
        if (view) view->gameObject()->SetActive(false);
    WeaponPreview* shown = Shown();
    animator = shown ? shown->animator : nullptr;
    if (shown) shown->gameObject()->SetActive(true);
}

WeaponPreview* PlayerShopView::Shown() const {
    // A negative enum value becomes a huge size_t, so the single bounds check below covers both
    // ends.
    const auto index = static_cast<size_t>(EnumValue(currentWeapon));
    return index < playerViews.size() ? playerViews[index] : nullptr;
}

void PlayerShopView::StartOpenShopCallback(const StartOpenShopEvent&) {
    if (directionalLight) directionalLight->SetActive(true);
}

void PlayerShopView::EndOpenShopCallback(const EndOpenShopEvent&) {
    if (directionalLight) directionalLight->SetActive(false);
}

void PlayerShopView::OnEquipWeaponEventCallback(const OnEquipWeaponEvent& e) {
    // Choosing the gun already shown leaves the model and the running cycle alone.
    if (e.Weapon == currentWeapon) return;
    IsWeaponSwap = true;
    currentWeapon = e.Weapon;
    if (GameController* controller = GameController::Instance()) controller->weaponEquip = e.Weapon;
    ShowModel(currentWeapon);
    fireRate = GameManager::Instance()->GetWeaponData(currentWeapon).FireRate;
    if (animator) animator->SetTrigger(AnimatorParamerters::Ak47_Idle);
    StartRoutine(IeSwapWeaponDone());
}

engine::Routine PlayerShopView::IeSwapWeaponDone() {
    co_await engine::Wait{kSwapSettle};
    IsWeaponSwap = false;
}

void PlayerShopView::RaiseCurrentWeaponSelect() {
    // Police listens for this event and starts the officer's swap to the weapon it carries.
    EventManager::Instance().Raise(SwapGunEvent(currentWeapon));
}

void PlayerShopView::Update() {
    const float dt = engine::Time::deltaTime();
    // While a swap settles the timers are held at zero, so the new gun begins with a full idle
    // phase.
    if (IsWeaponSwap) {
        fireTime = idleTime = fireRateTimer = 0.0f;
        return;
    }
    if (idleTime < kIdlePhase) {
        idleTime += dt;
        return;
    }
    fireTime += dt;
    if (fireTime > kFirePhase) {
        fireTime = idleTime = fireRateTimer = 0.0f;
        return;
    }
    // The timer is tested before it grows. With fireRate 0.1 the limit is 0.18; at 0.05 s a frame
    // it reads 0.05, 0.10, 0.15, 0.20, and the shot comes on the frame that finds 0.20. The
    // interval is therefore rounded up to whole frames.
    if (fireRateTimer > fireRate + kShotMargin) DemonstrationShot();
    fireRateTimer += dt;
}

void PlayerShopView::DemonstrationShot() {
    WeaponPreview* shown = Shown();
    if (shown && shown->muzzle)
        if (ObjectPool* pool = GameManager::Instance()->objectPool)
            if (Effect* spark = pool->InstantiateEffect(EffectType::Spark, shown->muzzle->position())) {
                engine::Transform& t = spark->transform();
                // Scale and pose are set on each shot, whatever state the pool's effect comes in.
                t.SetLocalScale(Vec3(kSparkScale));
                t.SetPositionAndRotation(shown->muzzle->position(), shown->muzzle->rotation());
                t.SetParent(shown->muzzle->parent(), true);
            }
    if (animator) animator->CrossFade("Police_Shoot", 0.05f, 0, 0.0f);
    // Reset even when no spark or animator was available, so a missing part does not cause a shot
    // on every frame.
    fireRateTimer = 0.0f;
    if (directionalLight && directionalLight->activeSelf())
        if (SoundController* sound = SoundController::Instance())
            sound->PlayOneShotEffect(currentWeapon, WeaponSoundType::Fire, kVolume);
}
