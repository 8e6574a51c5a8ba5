// Renders the game's models in their places through OpenGL and checks the picture shows them
// where the camera sees them. Needs a display (CTest gives it a virtual X server). With
// PRECINCT_GALLERY_DIR set, the pictures are also written there as PNGs.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "app/ModelBuilders.h"
#include "engine/EngineFixture.h"
#include "engine/animation/PoseLibrary.h"
#include "engine/platform/Window.h"
#include "engine/render/CharacterRig.h"
#include "engine/render/ImageFile.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "support/WindowedTest.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

using engine::GameObject;

// Sets up models, a camera and pixel reading for the tests below. The order matters: build the
// bodies, call Look, step the driver to draw the frame, and only then read pixels or save.
class WindowedGalleryTest : public WindowedTest<640, 360> {
protected:
    // The view source and the render settings are static and outlive the test, so they are put
    // back here or the next test would start with this one's camera and light.
    void TearDown() override {
        engine::Renderer::SetViewSource({});
        engine::RenderSettings::Reset();
    }

    // The lambda captures by value because it is called long after this function returns. The copy
    // kept in view lets PixelAtWorld project points through the same camera that drew the frame.
    void Look(glm::vec3 eye, glm::vec3 target, float fov = 45) {
        view = [=](float aspect) { return engine::RenderView::LookAt(eye, target, fov, aspect); };
        engine::Renderer::SetViewSource(view);
    }
    // Places, scales and turns a body and freezes it in a pose. The model must be built first,
    // since the body's CharacterRig is used unchecked, and the pose must be one the library knows.
    // Sampling at the fixed time 0.3 gives the same stance on every run.
    GameObject* Character(GameObject* body, glm::vec3 at, float scale, const char* pose, float yaw = 0) {
        body->transform().SetPosition(at);
        body->transform().SetLocalScale(glm::vec3(scale));
        body->transform().SetLocalEulerAngles({0, yaw, 0});
        engine::Pose p;
        poses.Find(pose)(0.3f, p);
        body->GetComponent<engine::CharacterRig>()->ApplyPose(p);
        return body;
    }
    // Returns the red, green and blue of the last drawn frame at the pixel where a world point
    // falls. What is seen there is whatever stands nearest the camera on that line. The point must
    // lie within the picture, as the index is not clamped.
    glm::ivec3 PixelAtWorld(const glm::vec3& world) {
        int w = 0, h = 0;
        pixels = renderer->ReadPixels(w, h);
        const glm::vec3 s = view(float(w) / float(h))->WorldToScreenPoint(world, w, h);
        // The projected y counts from the bottom and the rows from the top, so y is flipped; each
        // pixel takes four bytes. At 640 by 360 the screen point (320, 100) lies in row 259 and
        // starts at byte (259 * 640 + 320) * 4 = 664320.
        const size_t i = (size_t(h - 1 - int(s.y)) * size_t(w) + size_t(s.x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // Does nothing unless the variable is set; once it is, a picture that cannot be written fails
    // the test.
    void Save(const std::string& name) {
        const char* dir = std::getenv("PRECINCT_GALLERY_DIR");
        if (!dir) return;
        int w = 0, h = 0;
        auto shot = renderer->ReadPixels(w, h);
        std::string error;
        EXPECT_TRUE(engine::ImageFile::WritePng(std::string(dir) + "/" + name + ".png", w, h, shot, error)) << error;
    }

    engine::ViewSource view;
    engine::PoseLibrary poses;
    std::vector<std::uint8_t> pixels;
};

// The battle frame: the officer at his spawn point aiming up the map, zombies coming at him.
TEST_F(WindowedGalleryTest, BattleShowsTheOfficerAndAZombieWhereTheCameraSeesThem) {
    // The maps share one window, so each round builds its whole scene and clears it away at the
    // end.
    for (MapType map : {MapType::Map1, MapType::Map2, MapType::Map3}) {
        SCOPED_TRACE(std::string(EnumName(map)));
        GameObject* root = GameObject::Create("Map");
        // The battle map's own ground and walls (its template adds them with their colliders).
        GameObject* ground = GameObject::Create("Ground");
        ground->transform().SetParent(&root->transform(), false);
        // The height is minus half the box's 0.5, which brings the top of a box centred on its
        // object to y 0, where the characters stand.
        ground->transform().SetPosition({8, -0.25f, 100});
        ground->AddComponent<engine::MeshRenderer>(
            engine::MeshFactory::Share(engine::MeshFactory::Box({16, 0.5f, 80}, {0.32f, 0.33f, 0.35f, 1})));
        app::DressMap(map, root->transform());
        GameObject* officer = GameObject::Create("Officer");
        app::BuildOfficerModel(officer->transform());
        app::BuildGunModel(WeaponType::M4a1, officer->transform());
        // The camera looks along growing z from behind the officer. He keeps yaw 0 and shows his
        // back, while the zombies further up are turned by 180 to face him.
        Character(officer, {8, 0, 80}, 5, "aim");
        GameObject* biter = GameObject::Create("Biter");
        app::BuildZombieModel(EnemyType::Zombie1, biter->transform());
        Character(biter, {5, 0, 100}, 5, "walk", 180);
        GameObject* tank = GameObject::Create("Tank");
        app::BuildZombieModel(EnemyType::Zombie3, tank->transform());
        Character(tank, {11, 0, 106}, 5, "walk", 180);
        GameObject* fat = GameObject::Create("Fat");
        app::BuildZombieModel(EnemyType::Zombie4, fat->transform());
        Character(fat, {8, 0, 114}, 5, "run", 180);
        GameObject* lanky = GameObject::Create("Lanky");
        app::BuildZombieModel(EnemyType::Zombie2, lanky->transform());
        Character(lanky, {3, 0, 120}, 5, "attack", 180);
        auto* laser = GameObject::Create("Laser")->AddComponent<engine::LineRenderer>();
        // Read after Character has placed, scaled and posed the officer; taken earlier, it would
        // give the muzzle of an unposed body at the origin.
        const glm::vec3 muzzle = officer->transform().FindDeep(engine::GunModel::kMuzzleName)->position();
        laser->SetPosition(0, muzzle);
        laser->SetPosition(1, muzzle + glm::vec3(0, 0, 30));
        // A muzzle flash at the gun and blood where a shot hit the biter.
        engine::ParticleSettings flash;
        flash.bursts = {{0, 24}};
        // A lifetime of one second and no speed keep the particles alive and in place for the
        // single step that is drawn.
        flash.lifetimeMin = flash.lifetimeMax = 1.0f;
        flash.speedMin = flash.speedMax = 0.0f;
        flash.radius = 0.6f;
        flash.sizeMin = 0.8f;
        flash.sizeMax = 1.4f;
        GameObject* muzzleFlash = GameObject::Create("Flash");
        muzzleFlash->transform().SetPosition(muzzle);
        muzzleFlash->AddComponent<engine::ParticleSystem>(flash);
        // A copy of the flash, so the burst of 24, the lifetime and the zero speed hold for the
        // blood too.
        engine::ParticleSettings blood = flash;
        blood.startColor = blood.endColor = {0.6f, 0.02f, 0.02f, 1};
        blood.blend = engine::ParticleBlend::Alpha;
        blood.shape = engine::ParticleShape::Sphere;
        blood.radius = 1.2f;
        GameObject* hit = GameObject::Create("Blood");
        // Moved up and towards the camera, which looks from smaller z, so that the blood is not
        // hidden inside the body.
        hit->transform().SetPosition(biter->transform().FindDeep("Spine")->position() + glm::vec3(0, 1.5f, -1.5f));
        hit->AddComponent<engine::ParticleSystem>(blood);
        Look({8, 16, 58}, {8, 4, 100});
        driver.Step();
        // The two bursts of 24 make 48, while either one alone stays at 24, so passing 40 takes
        // both.
        EXPECT_GT(renderer->stats().particles, 40);

        // The officer's back at chest height shows his blue uniform, bluer than the biter's brown
        // jacket at its chest (whatever the map's light), and neither is the sky.
        const glm::ivec3 officerChest = PixelAtWorld(officer->transform().FindDeep("Spine")->position() + glm::vec3(0, 1, 0));
        const glm::ivec3 zombie = PixelAtWorld(biter->transform().FindDeep("Spine")->position() + glm::vec3(0, 1, 0));
        // Compares blue minus red and not plain colours, because a map's light shifts both bodies.
        // An officer pixel of (40, 60, 110) gives 70 and a zombie pixel of (90, 70, 50) gives -40;
        // 70 is above -40 + 30, so that pair passes.
        EXPECT_GT(officerChest.b - officerChest.r, zombie.b - zombie.r + 30);
        // The clear colour runs from 0 to 1 and is scaled to the 0 to 255 of the pixels.
        const glm::ivec3 sky = glm::ivec3(glm::round(engine::RenderSettings::Current().clearColor * 255.0f));
        // Sums the differences of the three channels: (100, 80, 60) and (90, 100, 70) are 10 + 20
        // + 10 = 40 apart, which just fails the checks below.
        auto apart = [](glm::ivec3 a, glm::ivec3 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); };
        EXPECT_GT(apart(zombie, sky), 40);
        EXPECT_GT(apart(officerChest, sky), 40);
        Save(std::string("battle-") + std::string(EnumName(map)));
        // Whatever stayed would stand in the next map's picture. The ground is not listed because
        // it is a child of root.
        for (GameObject* o : {root, officer, biter, tank, fat, lanky, laser->gameObject(), muzzleFlash, hit}) engine::Destroy(o);
        driver.Step();
    }
}

TEST_F(WindowedGalleryTest, TestingRoomShowsTheDisplayOfficerBeforeTheBackWall) {
    app::BuildTestingRoom();
    GameObject* officer = GameObject::Create("Officer");
    app::BuildOfficerModel(officer->transform());
    app::BuildGunModel(WeaponType::M1911, officer->transform());
    // The camera stands at smaller z here, so a yaw of 200 turns the officer's front towards it, a
    // little to one side.
    Character(officer, {0, 0, 8}, 6.5f, "idle", 200);
    GameObject* zombie = GameObject::Create("Walker");
    app::BuildZombieModel(EnemyType::Zombie1, zombie->transform());
    Character(zombie, {-5, 0, 18}, 5, "walk", 120);
    Look({3, 9, -10}, {0, 6, 10}, 50);
    driver.Step();
    const glm::ivec3 chest = PixelAtWorld(officer->transform().FindDeep("Spine")->position() + glm::vec3(0, 1, 0));
    EXPECT_GT(chest.b, chest.r + 15);
    // A point on the wall well to the side of both bodies, which stand at x 0 and x -5, so neither
    // covers it from this camera.
    const glm::ivec3 wall = PixelAtWorld({6.5f, 6.6f, 23.8f});
    EXPECT_GT(wall.r, wall.b + 20); // the brick back wall
    Save("testing-room");
}

} // namespace
