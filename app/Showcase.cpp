/*
 * Builds still scenes of posed models, each with its own fixed camera. ShowShowcase finds a
 * builder by name, registers it as a scene and loads it. A builder first calls OpenStage, which
 * makes the pose controller, the labels and the view, and then places figures through Figure and
 * hangs models on their roots. All figures of a stage share its one controller and its one list of
 * labels.
 */
#include "app/Showcase.h"

#include <functional>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "app/ModelBuilders.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Painter2D.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace app {
namespace {

// Kept apart from 0 and 1, the numbers RegisterScenes gives the loading and main scenes, so
// registering a showcase replaces neither.
constexpr int kShowcaseScene = 90;

struct Camera {
    glm::vec3 eye, target;
    float fov = 40.0f;
};

// Names each figure under it on the picture.
class ShowcaseLabels : public engine::Component {
    friend engine::HookAccess;

public:
    struct Label {
        std::string text;
        glm::vec3 at;
    };
    std::vector<Label> labels;
    // Must match the camera given to the renderer's view source, or the labels drift away from
    // their figures. OpenStage sets both from the same value.
    Camera camera;

protected:
    void LateUpdate() override {
        // The drawable's size is not known here; the screenshot window is the default 1280x720.
        const int w = 1280, h = 720;
        const auto view = engine::RenderView::LookAt(camera.eye, camera.target, camera.fov, float(w) / float(h));
        for (const Label& l : labels) {
            const glm::vec3 p = view.WorldToScreenPoint(l.at, w, h);
            // A depth outside 0 to 1 lies outside the view's near and far limits, so the label is
            // left out.
            if (p.z < 0 || p.z > 1) continue;
            // Half the measured width is taken off to centre the text: a label 80 wide at x = 640
            // starts at 600.
            const float width = engine::Painter2D::MeasureText(l.text, 16);
            engine::Painter2D::Text(l.text, 16, {p.x - width * 0.5f, p.y}, {1, 1, 1, 1});
        }
    }
};

// One looping state per pose of the library, so a figure can hold any pose.
std::shared_ptr<engine::AnimatorController> PoseController(const engine::PoseLibrary& poses) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "Showcase";
    engine::AnimatorLayer layer;
    layer.name = "Base";
    for (const std::string& name : poses.Names()) {
        engine::AnimatorState state;
        // The state carries the pose's own name, which is what lets Figure start a pose by passing
        // its name to Play.
        state.name = name;
        state.hash = engine::Animator::StringToHash(name);
        state.clip.pose = name;
        state.clip.poseFunction = poses.Find(name);
        state.clip.loop = true;
        layer.states.push_back(state);
    }
    // The layer is copied in here, so its states have to be complete before this line.
    controller->layers.push_back(layer);
    return controller;
}

struct Stage {
    std::shared_ptr<engine::AnimatorController> controller;
    // Not owned: the component belongs to the "Labels" object of the scene, so the pointer is good
    // only while that scene stands.
    ShowcaseLabels* labels = nullptr;
};

// A figure's root: an animator frozen in a pose at a phase, a blob shadow, its label.
engine::GameObject* Figure(Stage& stage, const std::string& label, glm::vec3 at, float yaw, const std::string& pose,
                           float phase, float labelHeight) {
    engine::GameObject* root = engine::GameObject::Create(label);
    root->transform().SetPosition(at);
    root->transform().SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetController(stage.controller);
    // Play picks the pose and the phase to start from, and the zero speed below then holds it
    // there. The phase is a fraction of the clip, so 0.25 is a quarter of the way through.
    animator->Play(pose, 0, phase);
    animator->SetSpeed(0.0f);
    root->AddComponent<engine::BlobShadow>()->radius = 0.45f;
    // The label's place is fixed in world space from the root position. A negative labelHeight
    // puts it below the feet, as the front rows do so that their names stay clear of the figures
    // behind.
    stage.labels->labels.push_back({label, at + glm::vec3(0, labelHeight, 0)});
    return root;
}

void Ground(glm::vec4 colour, glm::vec3 centre, glm::vec2 size) {
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->transform().SetPosition(centre);
    ground->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Share(engine::MeshFactory::Plane(size.x, size.y, colour)));
}

void Sun(glm::vec3 direction) {
    engine::GameObject* sun = engine::GameObject::Create("Sun");
    // Callers may pass a direction of any length except zero, which cannot be normalized.
    sun->transform().SetForward(glm::normalize(direction));
    sun->AddComponent<engine::DirectionalLight>();
}

// `lit`: the stage brings its own sun and sky; maps and the room bring theirs.
Stage OpenStage(const Camera& camera, bool lit = true) {
    Stage stage;
    stage.controller = PoseController(engine::AnimationSystem::Current()->poses());
    engine::GameObject* labels = engine::GameObject::Create("Labels");
    stage.labels = labels->AddComponent<ShowcaseLabels>();
    stage.labels->camera = camera;
    // The camera is captured by value because the view source is called after the builder, and its
    // local camera, are gone. The aspect comes from the renderer, so the picture follows the real
    // window shape.
    engine::Renderer::SetViewSource([camera](float aspect) -> std::optional<engine::RenderView> {
        return engine::RenderView::LookAt(camera.eye, camera.target, camera.fov, aspect);
    });
    // Without `lit`, fog, clear colour and sun are left alone, so that the map or room can set its
    // own.
    if (!lit) return stage;
    engine::RenderSettings::Current().fog = false;
    engine::RenderSettings::Current().clearColor = {0.3f, 0.34f, 0.4f};
    Sun({0.4f, -1.0f, -0.6f});
    return stage;
}

void ModelsShowcase() {
    const Camera camera{{0, 2.1f, 7.6f}, {0, 0.9f, 0}, 42.0f};
    Stage stage = OpenStage(camera);
    Ground({0.42f, 0.43f, 0.45f, 1}, {0, 0, 0}, {30, 20});
    // Back row: the officer with every gun, turned a little so the gun shows in profile.
    for (int w = 1; w <= 10; ++w) {
        const auto weapon = static_cast<WeaponType>(w);
        const glm::vec3 at{-5.4f + 1.2f * float(w - 1), 0, -1.6f};
        engine::GameObject* figure = Figure(stage, std::string(EnumName(weapon)), at, 35.0f, "aim", 0.25f, 2.05f);
        BuildOfficerModel(figure->transform());
        BuildGunModel(weapon, figure->transform());
    }
    // Front row: the four zombie kinds walking toward the camera.
    const char* names[] = {"", "Zombie1", "Zombie2", "Zombie3 tank", "Zombie4 fat"};
    for (int z = 1; z <= 4; ++z) {
        // Four figures 2.2 apart, from x = -3.3 to 3.3, again centred.
        const glm::vec3 at{-3.3f + 2.2f * float(z - 1), 0, 1.4f};
        engine::GameObject* figure = Figure(stage, names[z], at, 0.0f, "shamble", 0.2f, -0.25f);
        BuildZombieModel(static_cast<EnemyType>(z), figure->transform());
    }
}

void PosesShowcase() {
    const Camera camera{{0, 3.2f, 10.5f}, {0, 0.6f, 0}, 45.0f};
    Stage stage = OpenStage(camera);
    Ground({0.42f, 0.43f, 0.45f, 1}, {0, 0, 0}, {40, 24});
    struct Shot {
        const char* pose;
        float phase;
    };
    // Looping states wrap at 1, so the ends of one-shot poses are shown at 0.98.
    const Shot officer[] = {{"idle", 0.25f}, {"aim", 0.0f}, {"shoot", 0.05f}, {"run", 0.25f}, {"reload", 0.45f},
                            {"kick", 0.4f},  {"swap", 0.4f}, {"hurt", 0.2f}, {"die", 0.98f}};
    // Nine shots 1.4 apart run from x = -5.6 to 5.6. The start is half the row's length, so adding
    // a shot means moving it as well.
    for (std::size_t i = 0; i < std::size(officer); ++i) {
        const glm::vec3 at{-5.6f + 1.4f * float(i), 0, -1.8f};
        engine::GameObject* f = Figure(stage, officer[i].pose, at, 60.0f, officer[i].pose, officer[i].phase, 2.05f);
        BuildOfficerModel(f->transform());
        BuildGunModel(WeaponType::Ak47, f->transform());
    }
    // Eight shots 1.5 apart, from x = -5.25 to 5.25. The two one-shot ends in the first places of
    // the second line and the last use 0.98 for the same reason as above.
    const Shot zombie[] = {{"shamble_idle", 0.25f}, {"shamble", 0.25f}, {"shamble_run", 0.25f}, {"attack", 0.4f},
                           {"defense", 0.98f},   {"fall", 0.98f},       {"getup", 0.5f},       {"die", 0.98f}};
    for (std::size_t i = 0; i < std::size(zombie); ++i) {
        const glm::vec3 at{-5.25f + 1.5f * float(i), 0, 1.2f};
        engine::GameObject* f = Figure(stage, zombie[i].pose, at, 60.0f, zombie[i].pose, zombie[i].phase, -0.3f);
        BuildZombieModel(EnemyType::Zombie1, f->transform());
    }
}

// A battle map as the battle camera sees it: the map's ground strip (its template adds the same
// with a collider) dressed by DressMap, the officer at his spawn point, zombies coming at him.
void MapShowcase(MapType map) {
    const Camera camera{{8, 16, 58}, {8, 4, 100}, 50.0f};
    Stage stage = OpenStage(camera, false);
    stage.labels->labels.clear();
    engine::GameObject* root = engine::GameObject::Create(std::string(EnumName(map)));
    Ground({0.32f, 0.33f, 0.35f, 1}, {8, 0.0f, 100}, {16, 80});
    DressMap(map, root->transform());
    // A yaw of 0 faces toward larger z, where the zombies stand at 100 to 120; their yaw of 180
    // turns them back toward him at 80.
    engine::GameObject* officer = Figure(stage, "", {8, 0, 80}, 0, "aim", 0.2f, 0);
    officer->transform().SetLocalScale(glm::vec3(5));
    BuildOfficerModel(officer->transform());
    BuildGunModel(WeaponType::M4a1, officer->transform());
    const struct {
        EnemyType type;
        glm::vec3 at;
        const char* pose;
    } zombies[] = {{EnemyType::Zombie1, {5, 0, 100}, "shamble"},
                   {EnemyType::Zombie3, {11, 0, 106}, "shamble"},
                   {EnemyType::Zombie4, {8, 0, 114}, "shamble_run"},
                   {EnemyType::Zombie2, {3, 0, 120}, "attack"}};
    for (const auto& z : zombies) {
        engine::GameObject* f = Figure(stage, "", z.at, 180, z.pose, 0.3f, 0);
        f->transform().SetLocalScale(glm::vec3(5.2f));
        BuildZombieModel(z.type, f->transform());
    }
    // Figure adds an entry even for an empty name, so the list is emptied once all figures are
    // placed.
    stage.labels->labels.clear();
}

// The testing room behind the menu with its display officer and a target zombie.
void RoomShowcase() {
    const Camera camera{{3, 9, -10}, {0, 6, 10}, 50.0f};
    Stage stage = OpenStage(camera, false);
    BuildTestingRoom();
    engine::GameObject* officer = Figure(stage, "", {0, 0, 8}, 200, "idle", 0.3f, 0);
    officer->transform().SetLocalScale(glm::vec3(6.5f));
    BuildOfficerModel(officer->transform());
    BuildGunModel(WeaponType::M1911, officer->transform());
    engine::GameObject* zombie = Figure(stage, "", {-5, 0, 18}, 120, "shamble", 0.3f, 0);
    zombie->transform().SetLocalScale(glm::vec3(5));
    BuildZombieModel(EnemyType::Zombie1, zombie->transform());
    stage.labels->labels.clear();
}

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. Its order is the order ShowcaseNames reports. A new showcase needs only an entry
// here to be both listed and loadable.
const std::vector<std::pair<std::string, std::function<void()>>>& Showcases() {
    static const std::vector<std::pair<std::string, std::function<void()>>> all = {
        {"models", ModelsShowcase},
        {"poses", PosesShowcase},
        {"map1", [] { MapShowcase(MapType::Map1); }},
        {"map2", [] { MapShowcase(MapType::Map2); }},
        {"map3", [] { MapShowcase(MapType::Map3); }},
        {"room", RoomShowcase},
    };
    return all;
}

} // namespace

std::vector<std::string> ShowcaseNames() {
    std::vector<std::string> names;
    for (const auto& [name, build] : Showcases()) names.push_back(name);
    return names;
}

bool ShowShowcase(engine::Engine& engine, const std::string& name, std::string& error) {
    for (const auto& [n, build] : Showcases())
        if (n == name) {
            // The scene must be registered before it is loaded. Every showcase uses the same
            // number, so a later one takes the place of the one before. With an unknown name
            // neither call is made and the running scene stays.
            engine.world().RegisterScene(kShowcaseScene, build);
            engine.world().LoadScene(kShowcaseScene);
            return true;
        }
    error = "there is no showcase named '" + name + "'";
    return false;
}

} // namespace app
