// The officer is built at scale 1 (about 1.8 units tall); his set-up scales him to 5 in battle and
// 6.5 in the testing room. Sensors measure in world units, so their reach is given as the battle
// needs it.
#include "app/PlayerTemplates.h"

#include "app/BattleAutomation.h"
#include "app/ModelBuilders.h"

#include <string>

#include "battle/ObjectPool.h"
#include "core/Enums.h"
#include "core/Layers.h"
#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "player/AimIK.h"
#include "player/AimingComponent.h"
#include "player/GamepadInput.h"
#include "player/InputController.h"
#include "player/JoystickController.h"
#include "player/LineRenderGun.h"
#include "player/LookAtIK.h"
#include "player/PlayerAnimation.h"
#include "player/PlayerAnimator.h"
#include "player/PlayerShopView.h"
#include "player/Police.h"
#include "player/Sensor.h"
#include "player/SpawnZombieTestingRoom.h"
#include "player/Weapon.h"
#include "player/WeaponPreview.h"

namespace app {
namespace {

constexpr float kGunReach = 300.0f;   // world units the gun's line sensor sees
constexpr float kKickReach = 8.0f;    // world units ahead of the kick sensor
constexpr float kKickWidth = 7.0f;

// The shop preview's stage: behind the testing room's camera (z -14, looking along +z), far from
// the battle strip, and looking away from both.
constexpr glm::vec3 kShopPreviewPlace{-40.0f, 0.0f, -40.0f};
constexpr glm::vec3 kShopCameraAt{1.75f, 1.6f, 4.5f};      // front right of the officer, who faces +z
constexpr glm::vec3 kShopCameraLooksAt{0.1f, 0.92f, 0.0f}; // his middle, so head and feet both show
constexpr float kShopCameraFieldOfView = 34.0f;
constexpr glm::vec3 kShopBackdrop{0.14f, 0.16f, 0.21f};

engine::GameObject* Child(engine::GameObject* parent, const std::string& name, glm::vec3 at) {
    engine::GameObject* child = engine::GameObject::Create(name);
    child->transform().SetParent(&parent->transform(), false);
    child->transform().SetLocalPosition(at);
    return child;
}

int GunSensorMask() {
    return static_cast<int>(Layers::Mask(Layers::Enemy) | Layers::Mask(Layers::EnemyHead) |
                            Layers::Mask(Layers::Enemy3NoDamage) | Layers::Mask(Layers::Land) |
                            Layers::Mask(Layers::Wall) | Layers::Mask(Layers::TargetWall));
}

// The gun in the right hand: muzzle, line sensor, laser line and the far point of the laser.
Weapon* BuildGun(engine::GameObject* hand) {
    engine::GameObject* gunObject = Child(hand, "Gun", {0, 0, 0.2f});
    Weapon* gun = gunObject->AddComponent<Weapon>();
    engine::GameObject* muzzle = Child(gunObject, "Muzzle", {0, 0.03f, 0.3f});
    Sensor* sensor = Child(muzzle, "GunSensor", {0, 0, 0})->AddComponent<Sensor>();
    sensor->hitMask = GunSensorMask();
    sensor->raycastType = Sensor::Type::LineCast;
    sensor->raycastLength = kGunReach;
    engine::GameObject* far = Child(muzzle, "LaserEnd", {0, 0, 40.0f});
    engine::GameObject* laser = Child(gunObject, "LaserLine", {0, 0, 0});
    laser->AddComponent<engine::LineRenderer>();
    LineRenderGun* line = laser->AddComponent<LineRenderGun>();
    line->startPoint = &muzzle->transform();
    line->endPointTrans = &far->transform();
    line->sensor = sensor;
    gun->lineGun = line;
    return gun;
}

engine::Animator* BuildModel(engine::GameObject* root, WeaponType weapon) {
    const std::string name(EnumName(weapon));
    engine::GameObject* model = Child(root, "Model_" + name, {0, 0, 0});
    auto* animator = model->AddComponent<engine::Animator>();
    animator->SetController("Police_" + name);
    model->AddComponent<PlayerAnimation>();
    auto* rig = model->AddComponent<PlayerAnimator>();
    // The aiming bones below are the gun's own and carry no mesh.
    engine::GameObject* spine = Child(model, "Spine", {0, 1.1f, 0});
    engine::GameObject* head = Child(spine, "Head", {0, 0.52f, 0});
    engine::GameObject* upperArm = Child(spine, "RightUpperArm", {0.15f, 0.25f, 0});
    engine::GameObject* lowerArm = Child(upperArm, "RightLowerArm", {0, -0.05f, 0.25f});
    Weapon* gun = BuildGun(lowerArm);
    // What the player sees: the jointed officer posed by the animator, and this gun's own shape
    // on the aimed gun, its barrel ending at the muzzle the shots leave from.
    BuildOfficerModel(model->transform());
    BuildGunModelAtMuzzle(weapon, *gun->transform().Find("Muzzle"));
    rig->weapon = gun;
    rig->animator = animator;
    rig->head = &head->transform();
    rig->target = &head->transform();
    rig->aimTarget = &gun->transform();
    rig->bone1 = &upperArm->transform();
    rig->bone2 = &lowerArm->transform();
    rig->aimTargetPosWhenEnemyNear = &gun->transform();
    return animator;
}

engine::GameObject* BuildPolice() {
    engine::GameObject* root = engine::GameObject::Create(kPoliceTemplate);
    Police* police = root->AddComponent<Police>();
    AimIK* aim = root->AddComponent<AimIK>();
    LookAtIK* look = root->AddComponent<LookAtIK>();
    AimingComponent* aiming = root->AddComponent<AimingComponent>();
    auto* body = root->AddComponent<engine::Rigidbody>();
    auto* movement = root->AddComponent<JoystickController>();
    movement->rigidbody = body;
    movement->playerBase = police;
    police->joystickController = movement;

    engine::GameObject* collider = Child(root, "Body", {0, 0.9f, 0});
    collider->AddComponent<engine::CapsuleCollider>(0.3f, 1.8f, 1);
    collider->SetLayer(Layers::Player);

    police->aimTarget = &Child(root, "AimTarget", {0, 1.3f, 4.6f})->transform();
    police->animTargetPositionDefault = &Child(root, "AnimTargetPositionDefault", {0, 1.3f, 4.6f})->transform();
    police->targetGun = &Child(root, "TargetGun", {0, 1.3f, 4.6f})->transform();
    aim->target = police->aimTarget;
    look->target = police->aimTarget;
    aiming->target = police->aimTarget;
    aiming->SetAimPoses({{"AimForward", {0, 0, 1}}, {"AimLeft", {-1, 0, 1}}, {"AimRight", {1, 0, 1}},
                         {"AimUp", {0, 1, 1}}, {"AimDown", {0, -1, 1}}});

    Sensor* kick = Child(root, "KickSensor", {0, 0.6f, 0.1f})->AddComponent<Sensor>();
    kick->hitMask = static_cast<int>(Layers::Mask(Layers::Enemy) | Layers::Mask(Layers::EnemyHead));
    kick->raycastType = Sensor::Type::FullBoxCast;
    kick->raycastLength = kKickReach;
    kick->customThinDimension = true;
    kick->thinDimension = Vec2(kKickWidth, kKickWidth);
    police->kickRaycast = kick;

    // Entry 0 (None) shares the first pistol's model.
    police->players.assign(EnumCount<WeaponType>(), nullptr);
    for (std::size_t w = 1; w < EnumCount<WeaponType>(); ++w)
        police->players[w] = BuildModel(root, static_cast<WeaponType>(w));
    police->players[0] = police->players[1];
    police->playerAnimation = police->players[1]->GetComponent<PlayerAnimation>();
    return root;
}

// The arsenal's officer stands alone on a plinth, behind the testing room's camera and out of every
// view but his own: his camera is an inset that the arsenal lays into the part of the screen its
// panel leaves clear. Everything here is on the PlayerShop layer, which the main camera never draws
// and the preview's own light alone lights.
engine::GameObject* BuildShopPreview() {
    engine::GameObject* root = engine::GameObject::Create(kShopPreviewTemplate);
    root->transform().SetPosition(kShopPreviewPlace);
    auto* shop = root->AddComponent<PlayerShopView>();
    shop->camera = Child(root, "ShopCamera", kShopCameraAt);
    shop->camera->transform().LookAt(root->transform().TransformPoint(kShopCameraLooksAt));
    auto* lens = shop->camera->AddComponent<engine::Camera>();
    lens->SetFieldOfView(kShopCameraFieldOfView);
    lens->SetClipPlanes(0.1f, 30.0f);
    lens->SetDepth(1.0f);
    lens->SetBackgroundColor(kShopBackdrop);
    shop->directionalLight = Child(root, "ShopLight", {0, 5, 0});
    auto* light = shop->directionalLight->AddComponent<engine::DirectionalLight>();
    light->cullingMask = Layers::Mask(Layers::PlayerShop);
    light->color = {1.0f, 0.96f, 0.9f};
    light->intensity = 1.05f;
    light->skyAmbient = {0.5f, 0.52f, 0.6f};
    light->groundAmbient = {0.22f, 0.22f, 0.26f};
    // From the front right and above, as the camera looks.
    shop->directionalLight->transform().SetForward(glm::normalize(glm::vec3(-0.45f, -0.75f, -0.5f)));
    shop->directionalLight->SetActive(false);
    BuildShopStage(root->transform());
    shop->playerViews.assign(EnumCount<WeaponType>(), nullptr);
    for (std::size_t w = 1; w < EnumCount<WeaponType>(); ++w) {
        engine::GameObject* model = Child(root, "Preview_" + std::string(EnumName(static_cast<WeaponType>(w))), {0, 0, 0});
        auto* preview = model->AddComponent<WeaponPreview>();
        preview->animator = model->AddComponent<engine::Animator>();
        preview->animator->SetController("PoliceShop");
        BuildOfficerModel(model->transform());
        engine::GameObject* gunModel = BuildGunModel(static_cast<WeaponType>(w), model->transform());
        engine::Transform* muzzle = gunModel ? gunModel->transform().FindDeep("Muzzle") : nullptr;
        preview->muzzle = muzzle ? muzzle : &Child(model, "Muzzle", {0.15f, 1.33f, 0.75f})->transform();
        shop->playerViews[w] = preview;
    }
    shop->playerViews[0] = shop->playerViews[1];
    root->SetLayerRecursively(Layers::PlayerShop);
    return root;
}

engine::GameObject* BuildTestingRoomSpawner() {
    engine::GameObject* root = engine::GameObject::Create(kTestingRoomSpawnerTemplate);
    auto* spawner = root->AddComponent<SpawnZombieTestingRoom>();
    // The testing room lies apart from the battle strip, the display officer near its near end.
    root->transform().SetPosition({-60.0f, 0, 0});
    spawner->posStart = &Child(root, "PosStart", {-5, 0, 23})->transform();
    spawner->posEnd = &Child(root, "PosEnd", {0, 0, 20})->transform();
    return root;
}

engine::GameObject* BuildInput() {
    engine::GameObject* root = engine::GameObject::Create(kInputTemplate);
    root->AddComponent<InputController>()->shootRaycastLayer = static_cast<int>(Layers::Mask(Layers::ShootRaycast));
    root->AddComponent<GamepadInput>();
    return root;
}

} // namespace

void RegisterPlayerTemplates(ObjectPool& pool) {
    engine::Templates::Register(kPoliceTemplate, BuildPolice);
    engine::Templates::Register(kShopPreviewTemplate, BuildShopPreview);
    engine::Templates::Register(kTestingRoomSpawnerTemplate, BuildTestingRoomSpawner);
    engine::Templates::Register(kInputTemplate, BuildInput);
    pool.players = {engine::Prefab{}, engine::Prefab{kPoliceTemplate}};
}

void BuildPlayerScene() {
    // The input finds the battle controller when it first needs it.
    engine::Templates::Instantiate(engine::Prefab{kInputTemplate});
    engine::Templates::Instantiate(engine::Prefab{kShopPreviewTemplate});
    engine::Templates::Instantiate(engine::Prefab{kTestingRoomSpawnerTemplate});
    if (engine::Templates::Load(kBattleAutomationTemplate)) engine::Templates::Instantiate(engine::Prefab{kBattleAutomationTemplate});
}

} // namespace app
