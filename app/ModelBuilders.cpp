/*
 * Builds the visible models of the game in code from simple coloured shapes. For characters and
 * guns, a type is first turned into a look or a shape, which the engine's model builders then make
 * into objects. Places are put together from props under a root object, with one lighting object
 * beside them. DressMap keeps the meshes of each map kind in a static store, so a later copy of a
 * map reuses them; this works because a dressing asks for the same meshes in the same order every
 * time it runs.
 */
#include "app/ModelBuilders.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/BlobShadow.h"
#include "engine/render/CharacterRig.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneLighting.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace app {
namespace {

using engine::CharacterLook;
using engine::GunMagazine;
using engine::GunShape;
using engine::Mesh;
using engine::MeshFactory;

// Used to place a part inside a larger mesh. Where a rotation is applied on top of it, the part
// turns about its own centre first and is moved afterwards.
glm::mat4 At(const glm::vec3& p) { return glm::translate(glm::mat4(1.0f), p); }

// Position and yaw are local to the parent. The prop gets a renderer and no collider, so it is
// scenery only.
engine::GameObject* Prop(engine::Transform& parent, const std::string& name, engine::MeshPtr mesh, const glm::vec3& at,
                         float yawDegrees = 0) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->transform().SetParent(&parent, false);
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalEulerAngles({0, yawDegrees, 0});
    o->AddComponent<engine::MeshRenderer>(std::move(mesh));
    return o;
}
// For a mesh built on the spot: it is moved into a shared pointer here. Meshes from a Dressing are
// shared already and go to the overload above.
engine::GameObject* Prop(engine::Transform& parent, const std::string& name, Mesh mesh, const glm::vec3& at,
                         float yawDegrees = 0) {
    return Prop(parent, name, MeshFactory::Share(std::move(mesh)), at, yawDegrees);
}

// The rig and the shadow components go on the parent's own object, while the returned object is
// the one the model builder made. Each call adds both components, so call it once per parent.
engine::GameObject* WithRig(engine::Transform& parent, const CharacterLook& look, float shadow) {
    engine::GameObject* rig = engine::CharacterModel::Build(parent, look);
    parent.gameObject()->AddComponent<engine::CharacterRig>();
    auto* blob = parent.gameObject()->AddComponent<engine::BlobShadow>();
    blob->radius = shadow;
    return rig;
}

const glm::vec4 kWood{0.45f, 0.28f, 0.14f, 1};
const glm::vec4 kBlack{0.1f, 0.1f, 0.11f, 1};
const glm::vec4 kSteel{0.3f, 0.31f, 0.33f, 1};
const glm::vec4 kTan{0.55f, 0.47f, 0.33f, 1};

} // namespace

// Fields not set here keep the defaults of CharacterLook.
CharacterLook OfficerLook() {
    CharacterLook l;
    l.shirt = {0.16f, 0.27f, 0.55f, 1};     // police blue
    l.trousers = {0.08f, 0.1f, 0.2f, 1};
    l.shoes = {0.05f, 0.05f, 0.05f, 1};
    l.skin = {0.87f, 0.68f, 0.54f, 1};
    l.hair = {0.18f, 0.12f, 0.08f, 1};
    l.cap = true;
    return l;
}

CharacterLook ZombieLook(EnemyType type) {
    CharacterLook l;
    l.eyes = {0.95f, 0.85f, 0.2f, 1}; // glowing yellow eyes read at a distance
    l.wounds = true;
    // The cases run after the common settings and may replace them: Zombie3 and Zombie4 put their
    // own eye colour over the yellow. Neither of these two sets a hair colour, so they keep the
    // default one.
    switch (type) {
    case EnemyType::Zombie2: // the second biter: pale, lanky, in a red shirt, long reaching arms
        l.skin = {0.7f, 0.75f, 0.68f, 1};
        l.shirt = {0.55f, 0.1f, 0.1f, 1};
        l.trousers = {0.3f, 0.3f, 0.32f, 1};
        l.hair = {0.15f, 0.15f, 0.12f, 1};
        l.armLength = 1.2f;
        l.bulk = 0.9f;
        l.hunch = 12;
        break;
    case EnemyType::Zombie3: // the tank: broad, armoured in steel plates, helmeted
        l.skin = {0.45f, 0.55f, 0.4f, 1};
        l.shirt = {0.2f, 0.22f, 0.18f, 1};
        l.trousers = {0.18f, 0.2f, 0.16f, 1};
        l.bulk = 1.45f;
        l.armour = true;
        l.armourColor = {0.42f, 0.44f, 0.47f, 1};
        l.headScale = 1.1f;
        l.eyes = {1, 0.25f, 0.15f, 1};
        break;
    case EnemyType::Zombie4: // the fat one: a swollen, boil-covered belly, sickly green
        l.skin = {0.44f, 0.66f, 0.24f, 1};
        l.shirt = {0.75f, 0.72f, 0.6f, 1};
        l.trousers = {0.3f, 0.25f, 0.18f, 1};
        l.bulk = 1.35f;
        l.belly = 1.0f;
        l.headScale = 0.9f;
        l.eyes = {0.4f, 1, 0.2f, 1};
        break;
    // Also catches every type without a case of its own, so a new enemy type looks like this one
    // until it gets a case.
    default: // the standard biter: green-grey skin, torn brown jacket, a forward stoop
        l.skin = {0.45f, 0.6f, 0.42f, 1};
        l.shirt = {0.4f, 0.3f, 0.2f, 1};
        l.trousers = {0.22f, 0.25f, 0.35f, 1};
        l.hair = {0.1f, 0.1f, 0.08f, 1};
        l.hunch = 18;
        break;
    }
    return l;
}

// Fields a case does not mention keep the defaults of GunShape. Both gun builders below take their
// shape from here, so a change shows in the hand and at the muzzle alike.
GunShape GunShapeOf(WeaponType weapon) {
    GunShape g;
    switch (weapon) {
    case WeaponType::Baretta9: // a long two-tone pistol: bright slide
        g.bodyLength = 0.2f;
        g.accent = {0.8f, 0.8f, 0.82f, 1};
        g.barrel = 0.03f;
        break;
    case WeaponType::Magnum357: // a revolver with a long barrel
        g.revolver = true;
        g.bodyLength = 0.14f;
        g.barrel = 0.16f;
        g.barrelRadius = 0.016f;
        g.metal = {0.6f, 0.6f, 0.62f, 1};
        g.furniture = kWood;
        break;
    case WeaponType::Mp5:
        g.bodyLength = 0.28f;
        g.barrel = 0.07f;
        g.magazine = GunMagazine::Curved;
        g.magazineLength = 0.12f;
        g.stock = 0.14f;
        g.foregrip = true;
        g.metal = kBlack;
        break;
    case WeaponType::Uzi: // square and stubby, the magazine in the grip
        g.bodyLength = 0.22f;
        g.bodyHeight = 0.07f;
        g.bodyWidth = 0.045f;
        g.barrel = 0.04f;
        g.magazine = GunMagazine::Straight;
        g.magazineLength = 0.14f;
        g.metal = kSteel;
        break;
    case WeaponType::Ak47: // wooden furniture and the curved magazine
        g.bodyLength = 0.4f;
        g.barrel = 0.2f;
        g.magazine = GunMagazine::Curved;
        g.magazineLength = 0.16f;
        g.stock = 0.22f;
        g.furniture = kWood;
        g.metal = {0.2f, 0.2f, 0.2f, 1};
        break;
    case WeaponType::M4a1: // black with a scope
        g.bodyLength = 0.38f;
        g.barrel = 0.22f;
        g.magazine = GunMagazine::Straight;
        g.magazineLength = 0.13f;
        g.stock = 0.2f;
        g.scope = true;
        g.foregrip = true;
        g.metal = kBlack;
        break;
    case WeaponType::ScarL: // desert tan
        g.bodyLength = 0.42f;
        g.bodyHeight = 0.075f;
        g.barrel = 0.2f;
        g.magazine = GunMagazine::Straight;
        g.magazineLength = 0.13f;
        g.stock = 0.22f;
        g.scope = true;
        g.metal = kTan;
        g.furniture = {0.4f, 0.34f, 0.24f, 1};
        break;
    case WeaponType::Remington870: // pump shotgun: wooden stock and pump, long barrel over a tube
        g.bodyLength = 0.3f;
        g.barrel = 0.4f;
        g.barrelRadius = 0.017f;
        g.magazine = GunMagazine::Tube;
        g.stock = 0.26f;
        g.pump = true;
        g.furniture = kWood;
        g.metal = {0.15f, 0.15f, 0.16f, 1};
        break;
    case WeaponType::AA12: // the automatic shotgun with its drum
        g.bodyLength = 0.44f;
        g.bodyHeight = 0.09f;
        g.bodyWidth = 0.05f;
        g.barrel = 0.18f;
        g.barrelRadius = 0.02f;
        g.magazine = GunMagazine::Drum;
        g.magazineLength = 0.18f;
        g.stock = 0.18f;
        g.metal = {0.18f, 0.2f, 0.18f, 1};
        break;
    // Any weapon without a case of its own gets this pistol too.
    default: // M1911: the classic steel pistol with wooden grips
        g.bodyLength = 0.19f;
        g.barrel = 0.02f;
        g.furniture = kWood;
        g.metal = {0.45f, 0.46f, 0.48f, 1};
        break;
    }
    return g;
}

engine::GameObject* BuildOfficerModel(engine::Transform& parent) { return WithRig(parent, OfficerLook(), 0.45f); }

engine::GameObject* BuildZombieModel(EnemyType type, engine::Transform& parent) {
    const CharacterLook look = ZombieLook(type);
    // The shadow grows with the body: a bulk of 1.45 gives a radius of 0.58, and 0.9 gives 0.36.
    return WithRig(parent, look, 0.4f * look.bulk);
}

engine::GameObject* BuildGunModel(WeaponType weapon, engine::Transform& parent) {
    // The hand exists only once a character model has been built under the parent, so build the
    // character first. Without a hand the gun hangs on the parent itself.
    engine::Transform* hand = parent.FindDeep(engine::CharacterModel::kHandName);
    return engine::GunModel::Build(hand ? *hand : parent, GunShapeOf(weapon));
}

engine::GameObject* BuildGunModelAtMuzzle(WeaponType weapon, engine::Transform& muzzle) {
    engine::Transform* gun = muzzle.parent() ? muzzle.parent() : &muzzle;
    // The same shape has to go to Build and to MuzzlePoint, or the offset would belong to another
    // gun.
    const GunShape shape = GunShapeOf(weapon);
    engine::GameObject* model = engine::GunModel::Build(*gun, shape, false);
    model->SetName("GunModel");
    // Shifts the model so that its barrel end meets the muzzle under their common parent. A muzzle
    // at z 0.5 and a muzzle point at z 0.3 put the model at z 0.2.
    model->transform().SetLocalPosition(muzzle.localPosition() - engine::GunModel::MuzzlePoint(shape));
    return model;
}

// --- places -------------------------------------------------------------------------------------

namespace {

// The pole stands on y 0 and the arm reaches out along +z. Callers turn lamps on the left by 90
// degrees and those on the right by -90, so that the arm points over the strip.
Mesh Lamp(const glm::vec4& glow) {
    Mesh m;
    m.Append(MeshFactory::Cylinder(0.12f, 0.09f, 6.0f, 8, kSteel), At({0, 3, 0}));
    m.Append(MeshFactory::Box({0.15f, 0.15f, 1.4f}, kSteel), At({0, 6, 0.6f}));
    m.Append(MeshFactory::Box({0.5f, 0.15f, 0.3f}, glow), At({0, 5.9f, 1.2f}));
    return m;
}

// The base stands on y 0 and the footprint is 6 by 10. The lit pattern is worked out from the seed
// without any random number, so the same arguments give the same building.
Mesh Building(float height, const glm::vec4& wall, const glm::vec4& window, int seed) {
    Mesh m;
    m.Append(MeshFactory::Box({6, height, 10}, wall), At({0, height * 0.5f, 0}));
    // One row of three windows for every full 3 units of height: 9 gives three floors, 14 gives
    // four. With seed 0 the lit ones are the first window of floor 0, the second of floor 1 and
    // the third of floor 2.
    for (int floor = 0; floor < int(height / 3); ++floor)
        for (int w = 0; w < 3; ++w) {
            // Some windows lit, some dark: the city is not quite dead.
            const bool lit = ((floor * 7 + w * 3 + seed) % 5) == 0;
            // The wall's face is at x 3 and the pane reaches from 2.96 to 3.06, so it stands out
            // slightly instead of sharing a plane with the wall.
            m.Append(MeshFactory::Box({0.1f, 1.2f, 1.6f}, lit ? glm::vec4(1, 0.85f, 0.5f, 1) : window),
                     At({3.01f, 1.8f + 3.0f * float(floor), -3.0f + 3.0f * float(w)}));
            // The far side makes the opposite choice, so most of its windows are the warm ones.
            // The buildings on the right of the street turn this side to the strip.
            m.Append(MeshFactory::Box({0.1f, 1.2f, 1.6f}, lit ? window : glm::vec4(1, 0.85f, 0.5f, 1) * 0.9f),
                     At({-3.01f, 1.8f + 3.0f * float(floor), -3.0f + 3.0f * float(w)}));
        }
    return m;
}

// The trunk's thickness is fixed, while its length and the crown follow the height. A height of 5
// gives a trunk 2.25 long centred at 1.1, its foot just below the ground so that no gap shows.
Mesh Tree(float height) {
    Mesh m;
    m.Append(MeshFactory::Cylinder(0.25f, 0.18f, height * 0.45f, 8, {0.35f, 0.24f, 0.15f, 1}), At({0, height * 0.22f, 0}));
    m.Append(MeshFactory::Sphere(height * 0.3f, 10, {0.2f, 0.38f, 0.16f, 1}), At({0, height * 0.62f, 0}));
    m.Append(MeshFactory::Sphere(height * 0.22f, 8, {0.25f, 0.45f, 0.2f, 1}), At({0.3f, height * 0.82f, 0.2f}));
    return m;
}

// The car's length runs along z. The body reaches from y 0.25 to 0.95 and the cabin sits directly
// on it, up to 1.55.
Mesh Car(const glm::vec4& paint) {
    Mesh m;
    m.Append(MeshFactory::Box({1.9f, 0.7f, 4.2f}, paint), At({0, 0.6f, 0}));
    m.Append(MeshFactory::Box({1.7f, 0.6f, 2.2f}, paint * glm::vec4(0.85f, 0.85f, 0.85f, 1)), At({0, 1.25f, -0.2f}));
    // The glass is 0.02 wider than the cabin but shorter, so it shows on the two sides only.
    m.Append(MeshFactory::Box({1.72f, 0.45f, 2.0f}, {0.15f, 0.2f, 0.25f, 1}), At({0, 1.25f, -0.2f}));
    // A cylinder stands upright by itself; the quarter turn about z lays its axis along x. The
    // centre is as high as the radius, so the wheels touch the ground.
    for (float x : {-0.95f, 0.95f})
        for (float z : {-1.3f, 1.3f})
            m.Append(MeshFactory::Cylinder(0.35f, 0.35f, 0.25f, 12, kBlack),
                     glm::rotate(At({x, 0.35f, z}), glm::radians(90.0f), glm::vec3(0, 0, 1)));
    return m;
}

Mesh GroundStripes(const glm::vec4& paint, float x, float from, float to, float dash) {
    Mesh m;
    // Dash and gap are equally long. From 62 to 139 with a dash of 2 this gives 20 dashes, the
    // last from 138 to 140, because only the start is tested against the end. The dash must be
    // above zero or the loop would not finish.
    for (float z = from; z < to; z += dash * 2) m.Append(MeshFactory::Box({0.25f, 0.02f, dash}, paint), At({x, 0.01f, z + dash * 0.5f}));
    return m;
}

// Filled by position in the calls of Light, so changing the order of the vectors, or of the three
// floats, would swap values without a compile error.
struct PlaceLight {
    glm::vec3 sky, fog, sunDirection, sunColor, skyAmbient, groundAmbient;
    float fogStart, fogEnd, sunIntensity;
};

void Light(engine::Transform& root, const PlaceLight& p) {
    engine::GameObject* o = engine::GameObject::Create("Lighting");
    o->transform().SetParent(&root, false);
    auto* l = o->AddComponent<engine::SceneLighting>();
    // The sky value is only the colour of the background; the light itself comes from the sun and
    // the two ambient colours.
    l->settings.clearColor = p.sky;
    l->settings.fog = true;
    l->settings.fogColor = p.fog;
    l->settings.fogStart = p.fogStart;
    l->settings.fogEnd = p.fogEnd;
    l->sunDirection = p.sunDirection;
    l->sunColor = p.sunColor;
    l->sunIntensity = p.sunIntensity;
    l->skyAmbient = p.skyAmbient;
    l->groundAmbient = p.groundAmbient;
    if (l->isActiveAndEnabled()) l->Apply(); // built outside a template: it woke with the defaults
}

// The meshes of one map kind's dressing, in the order its dressing asks for them: the first
// dressing builds them, later ones (the pool's copies of the map) share them.
struct Dressing {
    std::vector<engine::MeshPtr> meshes;
    // Position of the next mesh to hand out. It has to go back to 0 before each dressing: left at
    // the end of the list, it would make a second copy build a whole new set.
    std::size_t next = 0;
    template <class Build>
    engine::MeshPtr Mesh(Build&& build) {
        // The builder is called only when the list has no mesh at this position yet. Later runs
        // get the stored mesh by position alone, whatever builder they pass, so a dressing must
        // not skip, add or reorder requests from one run to the next.
        if (next == meshes.size()) meshes.push_back(MeshFactory::Share(build()));
        return meshes[next++];
    }
};

// Map 1, the street at dusk: asphalt with lane markings, pavements, buildings with lit windows,
// street lamps, an orange sky.
void DressStreet(engine::Transform& root, Dressing& d) {
    // x 8 is the middle of the 16 wide strip.
    Prop(root, "LaneMarks", d.Mesh([] { return GroundStripes({0.9f, 0.85f, 0.6f, 1}, 8, 62, 139, 2); }), {0, 0, 0});
    for (float side : {-1.0f, 1.0f}) {
        // The buildings are 6 wide, so they cover x -7 to -1 on the left and 17 to 23 on the
        // right, directly behind the side walls.
        const float x = side < 0 ? -4.0f : 20.0f;
        for (int i = 0; i < 4; ++i)
            Prop(root, "Building", d.Mesh([&] {
                     // The heights come out as 9, 14, 12 and 10 along each side. The shifted seed
                     // on the right gives that row a different window pattern.
                     return Building(9.0f + float((i * 5) % 7), {0.42f + 0.04f * float(i % 2), 0.36f, 0.32f, 1},
                                     {0.12f, 0.14f, 0.18f, 1}, i + (side > 0 ? 3 : 0));
                 }),
                 {x, 0, 70.0f + 20.0f * float(i)});
        for (int i = 0; i < 4; ++i)
            Prop(root, "Lamp", d.Mesh([] { return Lamp({1, 0.9f, 0.6f, 1}); }), {side < 0 ? -1.2f : 17.2f, 0, 75.0f + 18.0f * float(i)},
                 side < 0 ? 90.0f : -90.0f);
    }
    Prop(root, "ParkedCar", d.Mesh([] { return Car({0.2f, 0.35f, 0.25f, 1}); }), {-2.2f, 0, 110}, 8);
    Light(root, {{0.85f, 0.55f, 0.35f}, {0.75f, 0.5f, 0.38f}, {-0.4f, -0.5f, 0.75f}, {1.0f, 0.8f, 0.6f},
                 {0.5f, 0.42f, 0.45f}, {0.25f, 0.2f, 0.18f}, 45, 150, 1.0f});
}

// Map 2, the yard by day: grass, a wooden fence beyond the walls, trees, a barn, a blue sky.
void DressYard(engine::Transform& root, Dressing& d) {
    // Steps of 5 modulo 13 scatter the patches: x goes 1.5, 6.5, 11.5, 3.5 and so on, and only the
    // fourteenth patch returns to the first column. They lie just above the ground, whose top is
    // at y 0.
    for (int i = 0; i < 14; ++i)
        Prop(root, "Grass", d.Mesh([&] { return MeshFactory::Box({2.5f, 0.02f, 1.8f}, {0.25f + 0.03f * float(i % 3), 0.45f, 0.2f, 1}); }),
             {1.5f + float((i * 5) % 13), 0.012f, 65.0f + 5.3f * float(i)});
    // The offset moves the rows outwards to x -3.5 and 19.5, and the heights repeat as 5, 6, 7.
    for (float x : {-1.5f, 17.5f})
        for (int i = 0; i < 8; ++i)
            Prop(root, "Tree", d.Mesh([&] { return Tree(5.0f + float(i % 3)); }), {x - (x < 0 ? 2.0f : -2.0f), 0, 66.0f + 10.0f * float(i)});
    Prop(root, "Barn", d.Mesh([] {
             Mesh barn;
             barn.Append(MeshFactory::Box({10, 6, 7}, {0.6f, 0.15f, 0.12f, 1}), At({0, 3, 0}));
             barn.Append(MeshFactory::Box({10.4f, 0.4f, 7.4f}, {0.9f, 0.9f, 0.85f, 1}), At({0, 6.2f, 0}));
             // The door is on the -z side, which faces the strip: the barn stands behind the end
             // wall, from z 143.5 to 150.5.
             barn.Append(MeshFactory::Box({3, 4, 0.1f}, {0.9f, 0.9f, 0.85f, 1}), At({0, 2, -3.55f}));
             return barn;
         }),
         {8, 0, 147});
    Light(root, {{0.55f, 0.72f, 0.92f}, {0.7f, 0.8f, 0.9f}, {0.3f, -0.85f, 0.4f}, {1.0f, 0.98f, 0.9f},
                 {0.5f, 0.55f, 0.6f}, {0.3f, 0.28f, 0.2f}, 55, 170, 1.1f});
}

// Map 3, the car park at night: parking bays, parked cars beyond the walls, cold ceiling lights,
// green-tinged darkness.
void DressCarPark(engine::Transform& root, Dressing& d) {
    // Each line is 1.2 long and starts flush with the edge of the strip, covering x 0 to 1.2 or
    // 14.8 to 16.
    for (int i = 0; i < 7; ++i)
        for (float x : {0.6f, 15.4f})
            Prop(root, "Bay", d.Mesh([] { return MeshFactory::Box({1.2f, 0.02f, 0.15f}, {0.85f, 0.85f, 0.8f, 1}); }), {x, 0.01f, 70.0f + 10.0f * float(i)});
    const glm::vec4 paints[] = {{0.6f, 0.6f, 0.62f, 1}, {0.1f, 0.2f, 0.45f, 1}, {0.55f, 0.1f, 0.08f, 1}, {0.9f, 0.9f, 0.88f, 1}};
    // Even cars stand on the left and odd ones on the right, 12 apart along z. The quarter turn
    // sets them across the strip's direction, and the fifth and sixth repeat the first two paints.
    for (int i = 0; i < 6; ++i)
        Prop(root, "ParkedCar", d.Mesh([&] { return Car(paints[i % 4]); }), {i % 2 ? 19.5f : -3.5f, 0, 72.0f + 12.0f * float(i)},
             i % 2 ? 90.0f : -90.0f);
    // Cold floodlights on poles along both walls (the battle camera looks down from above, so the
    // car park is open to the night sky).
    for (int i = 0; i < 5; ++i)
        for (float x : {-1.4f, 17.4f}) {
            auto* pole = Prop(root, "Floodlight", d.Mesh([] { return Lamp({0.85f, 0.95f, 1, 1}); }), {x, 0, 72.0f + 16.0f * float(i)},
                              x < 0 ? 90.0f : -90.0f);
            pole->GetComponent<engine::MeshRenderer>()->color = {1, 1, 1, 1};
        }
    // The kerbs rest on the ground just inside both edges and run the full length of the strip, z
    // 60 to 140.
    for (float x : {0.2f, 15.8f})
        Prop(root, "Kerb", d.Mesh([] { return MeshFactory::Box({0.4f, 0.15f, 80}, {0.7f, 0.65f, 0.2f, 1}); }), {x, 0.075f, 100});
    // Night, but the floodlights keep the officer and the zombies easy to read.
    Light(root, {{0.05f, 0.07f, 0.11f}, {0.07f, 0.09f, 0.12f}, {0.15f, -1.0f, 0.3f}, {0.85f, 0.95f, 1.0f},
                 {0.42f, 0.48f, 0.55f}, {0.32f, 0.32f, 0.3f}, 45, 125, 1.15f});
}

} // namespace

// The static store keeps its meshes for the rest of the run. Its position counter is shared by all
// copies of a map kind, so one dressing has to finish before the next of that kind begins.
void DressMap(MapType map, engine::Transform& mapRoot) {
    // One dressing's meshes per map kind, shared by every copy of it (never changed).
    static Dressing dressings[4];
    // Larger values are held at the last slot to keep the index in range; a new map kind needs a
    // slot as well as a case below.
    Dressing& d = dressings[std::min<std::size_t>(static_cast<std::size_t>(map), 3)];
    d.next = 0;
    switch (map) {
    case MapType::Map2: DressYard(mapRoot, d); break;
    case MapType::Map3: DressCarPark(mapRoot, d); break;
    default: DressStreet(mapRoot, d); break;
    }
}

engine::GameObject* BuildShopStage(engine::Transform& parent) {
    Mesh stage;
    // The top of the stage is at y 0, so a figure placed at the parent's origin stands on it. The
    // second, slightly wider disc shows as a rim around the foot.
    stage.Append(MeshFactory::Cylinder(0.95f, 0.9f, 0.08f, 32, {0.26f, 0.28f, 0.34f, 1}), At({0, -0.04f, 0}));
    stage.Append(MeshFactory::Cylinder(0.98f, 0.98f, 0.02f, 32, {0.85f, 0.66f, 0.2f, 1}), At({0, -0.075f, 0}));
    return Prop(parent, "ShopStage", std::move(stage), {0, 0, 0});
}

engine::GameObject* BuildTestingRoom(engine::Transform* parent) {
    engine::GameObject* room = engine::GameObject::Create("TestingRoom");
    // A null parent is allowed and leaves the room without one.
    if (parent) room->transform().SetParent(parent, false);
    engine::Transform& r = room->transform();
    // A shooting range in the precinct's basement: tiled floor, a brick back wall with targets,
    // side walls with gun racks, strip lights.
    Mesh floor;
    // 8 by 20 tiles go into a single mesh, so the floor is one object. Tiles of 1.98 set 2 apart
    // leave thin joints, and the colour alternates with the parity of x + z, as on a chessboard.
    for (int x = 0; x < 8; ++x)
        for (int z = -8; z < 12; ++z)
            floor.Append(MeshFactory::Box({1.98f, 0.1f, 1.98f}, (x + z + 16) % 2 ? glm::vec4(0.45f, 0.45f, 0.47f, 1) : glm::vec4(0.38f, 0.38f, 0.4f, 1)),
                         At({-7.0f + 2.0f * float(x), -0.04f, 1.0f + 2.0f * float(z)})); // just above any floor below
    Prop(r, "Floor", std::move(floor), {0, 0, 0});
    Mesh back;
    back.Append(MeshFactory::Box({16, 8, 0.4f}, {0.55f, 0.3f, 0.22f, 1}), At({0, 4, 0}));
    // The joints are a little wider and deeper than the wall, so they stand out by 0.01 and are
    // not hidden inside it. They sit at y 0.4, 1.2 and so on up to 7.6.
    for (int row = 0; row < 10; ++row)
        back.Append(MeshFactory::Box({16.02f, 0.05f, 0.42f}, {0.7f, 0.65f, 0.6f, 1}), At({0, 0.8f * float(row) + 0.4f, 0}));
    Prop(r, "BackWall", std::move(back), {0, 0, 24});
    for (float side : {-1.0f, 1.0f}) {
        // The inner faces are at x -8 and 8, where the floor ends, and the walls run from z -16 to
        // 24 like the floor.
        Prop(r, "SideWall", MeshFactory::Box({0.4f, 8, 40}, {0.62f, 0.64f, 0.6f, 1}), {side * 8.2f, 4, 4});
        Mesh rack;
        rack.Append(MeshFactory::Box({0.3f, 2.2f, 4}, kWood), At({0, 1.1f, 0}));
        // The bars are 0.05 thicker than the board, so they show on both of its faces.
        for (int i = 0; i < 4; ++i) rack.Append(MeshFactory::Box({0.35f, 0.12f, 0.8f}, kBlack), At({0, 0.5f + 0.5f * float(i), -1.0f + 0.7f * float(i % 3)}));
        Prop(r, "GunRack", std::move(rack), {side * 7.7f, 0, 8});
    }
    for (float x : {-4.0f, 0.0f, 4.0f}) {
        Mesh target;
        // The discs are turned upright, and each smaller one sits 0.01 nearer to the room than the
        // one before. In one plane they would flicker against each other.
        target.Append(MeshFactory::Disc(0.8f, 24, {0.95f, 0.95f, 0.9f, 1}), glm::rotate(At({0, 0, 0}), glm::radians(-90.0f), glm::vec3(1, 0, 0)));
        target.Append(MeshFactory::Disc(0.5f, 24, {0.8f, 0.15f, 0.1f, 1}), glm::rotate(At({0, 0, -0.01f}), glm::radians(-90.0f), glm::vec3(1, 0, 0)));
        target.Append(MeshFactory::Disc(0.2f, 24, {0.95f, 0.95f, 0.9f, 1}), glm::rotate(At({0, 0, -0.02f}), glm::radians(-90.0f), glm::vec3(1, 0, 0)));
        Prop(r, "Target", std::move(target), {x, 3.0f, 23.7f});
    }
    for (int i = 0; i < 3; ++i) {
        auto* strip = Prop(r, "StripLight", MeshFactory::Box({6, 0.1f, 0.3f}, {1, 1, 0.95f, 1}), {0, 7.8f, 4.0f + 8.0f * float(i)});
        // Drawn in its plain colour, since the shading of the room would otherwise darken a strip
        // that is meant to look like a lamp.
        strip->GetComponent<engine::MeshRenderer>()->unlit = true;
    }
    Light(r, {{0.12f, 0.12f, 0.14f}, {0.15f, 0.15f, 0.17f}, {0.2f, -0.9f, 0.35f}, {1.0f, 0.97f, 0.92f},
              {0.5f, 0.5f, 0.55f}, {0.3f, 0.28f, 0.26f}, 30, 80, 0.9f});
    return room;
}

} // namespace app
