#include "app/BattleScene.h"

#include "app/ModelBuilders.h"

#include "battle/CameraController.h"
#include "battle/BattleRecap.h"
#include "battle/GameController.h"
#include "battle/ObjectPool.h"
#include "core/Layers.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "framework/pool/FastPoolManager.h"
#include "player/Sensor.h"

namespace app {
namespace {

// Zombies enter 25 to 40 units ahead of the officer's battle spot, across the strip.
constexpr glm::vec3 kSpawnPoints[] = {{3, 0, 108}, {8, 0, 112}, {13, 0, 108}, {5, 0, 118}, {11, 0, 118}, {8, 0, 120}};
// The testing room lies apart from the battle strip.
constexpr glm::vec3 kTestingRoom{-60, 0, 0};
constexpr glm::vec3 kRoomCameraOffset{7, 9.5f, -14};

engine::GameObject* Make(const char* name, glm::vec3 at, engine::Transform* parent = nullptr) {
    engine::GameObject* object = engine::GameObject::Create(name);
    if (parent) object->transform().SetParent(parent, false);
    object->transform().SetLocalPosition(at);
    return object;
}

CameraController* BuildCameras() {
    // The main camera, which the live virtual camera moves.
    engine::GameObject* main = Make("Main Camera", kTestingRoom + kRoomCameraOffset);
    main->SetTag(engine::Camera::kMainCameraTag);
    engine::Camera* lens = main->AddComponent<engine::Camera>();
    lens->SetClipPlanes(0.3f, 400.0f);
    // The shop's preview officer is seen through his own camera only.
    lens->SetCullingMask(~Layers::Mask(Layers::PlayerShop));
    engine::GameObject* root = Make("CameraController", glm::vec3(0));
    CameraController* cameras = root->AddComponent<CameraController>();
    for (const glm::vec3& at : kSpawnPoints)
        cameras->positionSpawnEnemys.push_back(&Make("SpawnPointEnemy", at, &root->transform())->transform());
    engine::GameObject* room = Make("VirtualCameraTestingRoom", kTestingRoom + kRoomCameraOffset);
    // Back by the range's entrance and to the right, so the 6.5-scale officer stands whole in the
    // picture with the target zombie beyond him beside his gun arm, not hidden behind his back.
    room->transform().SetEulerAngles({12, -16, 0});
    cameras->virtualCameraTestingRoom = room->AddComponent<engine::VirtualCamera>();
    cameras->virtualCameraTestingRoom->SetPriority(CameraController::kLivePriority);
    engine::GameObject* battle = Make("VirtualCameraBattle", glm::vec3(8, 14, 62));
    battle->transform().SetEulerAngles({32, 0, 0}); // down over the officer's shoulders at the strip
    cameras->virtualCameraBattle = battle->AddComponent<engine::VirtualCamera>();
    cameras->virtualCameraBattle->SetPriority(CameraController::kIdlePriority);
    const glm::vec3 battleOffset(0, 14, -18); // behind and above the officer
    cameras->virtualCameraBattle->SetFollowOffset(battleOffset);
    cameras->shakeDepth = battleOffset.z; // shots shake sideways and up, never along the view
    battle->SetActive(false);
    cameras->target = &Make("CameraTarget", glm::vec3(8, 0.25f, 80))->transform();
    return cameras;
}

Sensor* BuildFrontBox() {
    // Counts the zombies' detection volumes in the stretch just ahead of the officer.
    engine::GameObject* box = Make("BoxTriggerEnemy", glm::vec3(8, 2.5f, 82));
    Sensor* sensor = box->AddComponent<Sensor>();
    sensor->hitMask = static_cast<int>(Layers::Mask(Layers::TriggerEnemy));
    sensor->raycastType = Sensor::Type::FullBoxCast;
    sensor->raycastLength = kFrontBoxReach;
    sensor->customThinDimension = true;
    sensor->thinDimension = glm::vec2(kFrontBoxWidth, kFrontBoxHeight);
    box->SetActive(false);
    return sensor;
}

engine::GameObject* BuildShootingSurface() {
    // What the aiming touches hit: a wall across the view 23 units ahead of the officer.
    engine::GameObject* surface = Make("PlayerRaycastShoot", glm::vec3(8, 2.5f, 103));
    surface->AddComponent<engine::BoxCollider>(glm::vec3(80, 60, 0.5f));
    surface->SetLayer(Layers::ShootRaycast);
    surface->SetActive(false);
    return surface;
}

engine::GameObject* BuildTestingRoomMap() {
    // The room's look comes from its model; its floor and back wall are solid for the shots.
    engine::GameObject* room = Make("TestingRoomMap", kTestingRoom);
    app::BuildTestingRoom(&room->transform());
    engine::GameObject* ground = Make("FloorCollider", glm::vec3(0, -0.25f, 12), &room->transform());
    ground->AddComponent<engine::BoxCollider>(glm::vec3(16, 0.5f, 24));
    ground->SetLayer(Layers::Land);
    engine::GameObject* back = Make("BackWallCollider", glm::vec3(0, 4, 24), &room->transform());
    back->AddComponent<engine::BoxCollider>(glm::vec3(16, 8, 0.4f));
    back->SetLayer(Layers::TargetWall);
    return room;
}

} // namespace

ObjectPool& BattleCatalogue() {
    static ObjectPool catalogue;
    return catalogue;
}

void BuildBattleScene() {
    engine::GameObject::Create("FastPoolManager")->AddComponent<Corvane::Core::Runtime::Pool::FastPoolManager>();
    CameraController* cameras = BuildCameras();
    engine::GameObject* root = engine::GameObject::Create("GameController");
    GameController* controller = root->AddComponent<GameController>();
    root->AddComponent<BattleRecap>();
    controller->cameraController = cameras;
    controller->boxTriggerEnemy = BuildFrontBox();
    controller->playerRaycastShoot = BuildShootingSurface();
    controller->testingRoomMap = BuildTestingRoomMap();
    controller->posSpawnPlayerStart = &Make("PosSpawnPlayerStart", kTestingRoom + glm::vec3(0, 0, 2))->transform();
}

} // namespace app
