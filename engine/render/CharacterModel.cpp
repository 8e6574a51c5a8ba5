/*
 * Assembles a character from boxes, spheres, cylinders and capsules, sized and coloured by a
 * CharacterLook. Each Part function merges the solids of one body part into a single mesh whose
 * origin is the joint it turns about. MeshesOf keeps one set of these meshes per look, and Build
 * hangs them on a tree of joint objects placed by RestOffset. The part functions and RestOffset
 * repeat the same limb lengths, so a change to one needs the same change in the other.
 */
#include "engine/render/CharacterModel.h"

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/animation/Skeleton.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// A translation only: solids are placed in the space of their joint, so p is measured from the
// pivot.
glm::mat4 At(const glm::vec3& p) { return glm::translate(glm::mat4(1.0f), p); }

// Darker shade of a colour (shadows of folds, soles, torn cloth).
glm::vec4 Shade(const glm::vec4& c, float f) { return {glm::vec3(c) * f, c.a}; }

constexpr glm::vec4 kBlood{0.45f, 0.04f, 0.03f, 1};

Mesh PartHips(const CharacterLook& l) {
    Mesh m;
    m.Append(MeshFactory::Box({0.34f * l.bulk, 0.18f, 0.21f * l.bulk}, l.trousers), At({0, 0.02f, 0}));
    if (!l.armour) m.Append(MeshFactory::Box({0.35f * l.bulk, 0.04f, 0.22f * l.bulk}, Shade(l.trousers, 0.5f)), At({0, 0.1f, 0}));
    return m;
}

// The chest, neck and extras sit above the spine joint and lean with it. Plates and patches are
// placed from w and d, so they stay on the surface when bulk changes.
Mesh PartSpine(const CharacterLook& l) {
    Mesh m;
    const float w = 0.42f * l.bulk, d = 0.24f * l.bulk;
    m.Append(MeshFactory::Box({w, 0.46f, d}, l.shirt), At({0, 0.24f, 0}));
    m.Append(MeshFactory::Cylinder(0.06f, 0.055f, 0.1f, 10, l.skin), At({0, 0.5f, 0}));
    if (l.belly > 0) {
        // The radius grows with the belly: at bulk 1, belly 0.5 gives 0.28 and belly 1 gives 0.36.
        // The sphere also moves forward with it, and the smaller shirt-coloured one above covers
        // its upper part.
        const float r = (0.2f + 0.16f * l.belly) * l.bulk;
        m.Append(MeshFactory::Sphere(r, 18, l.skin), At({0, 0.14f, 0.04f + 0.09f * l.belly}));
        m.Append(MeshFactory::Sphere(r * 0.82f, 14, Shade(l.shirt, 0.9f)), At({0, 0.26f, 0.02f + 0.05f * l.belly}));
        // Boils on the swollen skin.
        for (int i = 0; i < 5; ++i)
            m.Append(MeshFactory::Sphere(0.035f, 6, {0.75f, 0.8f, 0.25f, 1}),
                     At({-0.12f + 0.06f * float(i), 0.08f + 0.05f * float(i % 2), 0.06f + r}));
    }
    if (l.armour) {
        m.Append(MeshFactory::Box({w + 0.06f, 0.32f, 0.07f}, l.armourColor), At({0, 0.3f, d * 0.5f + 0.03f}));
        m.Append(MeshFactory::Box({w + 0.04f, 0.28f, 0.06f}, Shade(l.armourColor, 0.8f)), At({0, 0.3f, -d * 0.5f - 0.03f}));
        for (float side : {-1.0f, 1.0f})
            m.Append(MeshFactory::Box({0.16f, 0.08f, 0.26f * l.bulk}, l.armourColor), At({side * (w * 0.5f + 0.03f), 0.47f, 0}));
        // Rivets catch the light and make the plates read as metal.
        for (float x : {-0.12f, 0.0f, 0.12f})
            m.Append(MeshFactory::Sphere(0.02f, 6, {0.8f, 0.8f, 0.75f, 1}), At({x * l.bulk, 0.42f, d * 0.5f + 0.07f}));
    }
    if (l.wounds) {
        // Both patches are centred 0.005 in front of the torso's front, d * 0.5, so they show on
        // the cloth instead of sharing its plane.
        m.Append(MeshFactory::Box({0.14f, 0.12f, 0.02f}, kBlood), At({0.08f, 0.3f, d * 0.5f + 0.005f}));
        m.Append(MeshFactory::Box({0.1f, 0.08f, 0.02f}, Shade(l.shirt, 0.4f)), At({-0.1f, 0.12f, d * 0.5f + 0.005f}));
    }
    return m;
}

Mesh PartHead(const CharacterLook& l) {
    Mesh m;
    // Heights below are built from r, so the head rests 0.02 above its joint at any headScale, and
    // the cap sits at its top, 2 * r + 0.02.
    const float r = 0.13f * l.headScale;
    m.Append(MeshFactory::Sphere(r, 16, l.skin), At({0, r + 0.02f, 0}));
    // The hair is a slightly larger sphere moved up and back. At headScale 1 its front reaches z =
    // 0.109 while the face reaches 0.13, so the face stays uncovered.
    m.Append(MeshFactory::Sphere(r * 1.03f, 12, l.hair), At({0, r + 0.06f, -0.025f}));
    for (float side : {-1.0f, 1.0f})
        m.Append(MeshFactory::Box({0.035f, 0.025f, 0.02f}, l.eyes), At({side * 0.045f, r + 0.04f, r * 0.93f}));
    if (l.cap) {
        m.Append(MeshFactory::Cylinder(r * 1.12f, r * 1.18f, 0.09f, 16, l.capColor), At({0, 2 * r + 0.02f, 0}));
        m.Append(MeshFactory::Box({0.2f, 0.02f, 0.1f}, Shade(l.capColor, 0.7f)), At({0, 2 * r - 0.02f, r + 0.02f}));
        m.Append(MeshFactory::Box({0.05f, 0.04f, 0.02f}, {0.9f, 0.8f, 0.3f, 1}), At({0, 2 * r + 0.03f, r * 1.14f}));
    }
    if (l.armour) m.Append(MeshFactory::Sphere(r * 1.15f, 12, l.armourColor), At({0, r + 0.09f, -0.01f}));
    return m;
}

// The arm hangs along -y from the shoulder. Its length, 0.3 * armLength, must match the elbow's
// offset in RestOffset, or a gap or overlap appears at the elbow. The capsule is made a little
// longer than the bone to cover the joint when it bends.
Mesh PartUpperArm(const CharacterLook& l) {
    Mesh m;
    const float len = 0.3f * l.armLength;
    m.Append(MeshFactory::Capsule(0.058f * l.bulk, len + 0.06f, 10, l.shirt), At({0, -len * 0.5f, 0}));
    if (l.armour) m.Append(MeshFactory::Box({0.13f * l.bulk, 0.12f, 0.14f * l.bulk}, l.armourColor), At({0, -0.04f, 0}));
    return m;
}

Mesh PartLowerArm(const CharacterLook& l, bool sleeves) {
    Mesh m;
    // The same 0.28 * armLength places the hand object in Build, so a held gun stays at the end of
    // the forearm.
    const float len = 0.28f * l.armLength;
    m.Append(MeshFactory::Capsule(0.05f * l.bulk, len + 0.05f, 10, sleeves ? l.shirt : l.skin), At({0, -len * 0.5f, 0}));
    m.Append(MeshFactory::Box({0.075f, 0.1f, 0.05f}, l.skin), At({0, -len - 0.05f, 0}));
    if (l.wounds) m.Append(MeshFactory::Box({0.06f, 0.06f, 0.055f * l.bulk * 2}, kBlood), At({0, -len * 0.6f, 0}));
    return m;
}

Mesh PartUpperLeg(const CharacterLook& l) {
    Mesh m;
    // Centred at half of the 0.45 that RestOffset puts between hip and knee; the extra length
    // overlaps the shin.
    m.Append(MeshFactory::Capsule(0.078f * l.bulk, 0.5f, 10, l.trousers), At({0, -0.225f, 0}));
    return m;
}

Mesh PartLowerLeg(const CharacterLook& l) {
    Mesh m;
    m.Append(MeshFactory::Capsule(0.066f * l.bulk, 0.47f, 10, Shade(l.trousers, 0.92f)), At({0, -0.215f, 0}));
    // At rest the knee is at 0.95 - 0.03 - 0.45 = 0.47, so the shoe's centre is 0.04 above the
    // ground. Changing a leg offset or the hip height lifts the feet or sinks them.
    m.Append(MeshFactory::Box({0.11f * l.bulk, 0.07f, 0.24f}, l.shoes), At({0, -0.43f, 0.05f}));
    if (l.armour) m.Append(MeshFactory::Box({0.12f * l.bulk, 0.26f, 0.05f}, l.armourColor), At({0, -0.2f, 0.07f * l.bulk}));
    return m;
}

// One look's part meshes, by joint; the forearms differ with the sleeves, which follow the look.
struct PartMeshes {
    CharacterLook look;
    MeshPtr hips, spine, head, upperArm, lowerArm, upperLeg, lowerLeg;
};

// Finds the set made for an equal look or makes it on first use. Looks are compared field by
// field, so the slightest difference in a colour or size makes a new set. Sets are kept until the
// program ends. Each is held by its own pointer, so a returned reference stays valid when the list
// grows.
const PartMeshes& MeshesOf(const CharacterLook& l) {
    // A handful of looks exist (the officer, each zombie kind, the previews): a short list.
    static std::vector<std::unique_ptr<PartMeshes>> made;
    for (const auto& m : made)
        if (m->look == l) return *m;
    // Derived from the look alone, so the look is enough as the key of the list.
    const bool sleeves = !l.wounds && !l.armour && l.belly == 0;
    made.push_back(std::make_unique<PartMeshes>(PartMeshes{
        l, MeshFactory::Share(PartHips(l)), MeshFactory::Share(PartSpine(l)), MeshFactory::Share(PartHead(l)),
        MeshFactory::Share(PartUpperArm(l)), MeshFactory::Share(PartLowerArm(l, sleeves)),
        MeshFactory::Share(PartUpperLeg(l)), MeshFactory::Share(PartLowerLeg(l))}));
    return *made.back();
}

// The object takes the name Skeleton gives the joint, because CharacterRig finds its joints by
// that name.
GameObject* MakeJoint(Joint joint, Transform& parent, const glm::vec3& offset, const MeshPtr& mesh) {
    GameObject* o = GameObject::Create(std::string(Skeleton::Name(joint)));
    o->transform().SetParent(&parent, false);
    o->transform().SetLocalPosition(offset);
    o->AddComponent<MeshRenderer>(mesh);
    return o;
}

} // namespace

// Left joints lie at -x and right ones at +x. Bulk moves shoulders and hips apart (a shoulder at
// bulk 1.2 is 0.3 from the middle), and armLength moves the elbows; heights on the trunk and legs
// stay fixed. An index that matches no case gives zero.
glm::vec3 CharacterModel::RestOffset(int index, const CharacterLook& l) {
    switch (static_cast<Joint>(index)) {
    case Joint::Hips: return {0, 0.95f, 0};
    case Joint::Spine: return {0, 0.1f, 0};
    case Joint::Head: return {0, 0.52f, 0};
    case Joint::LeftUpperArm: return {-0.25f * l.bulk, 0.43f, 0};
    case Joint::RightUpperArm: return {0.25f * l.bulk, 0.43f, 0};
    case Joint::LeftLowerArm:
    case Joint::RightLowerArm: return {0, -0.3f * l.armLength, 0};
    case Joint::LeftUpperLeg: return {-0.1f * l.bulk, -0.03f, 0};
    case Joint::RightUpperLeg: return {0.1f * l.bulk, -0.03f, 0};
    case Joint::LeftLowerLeg:
    case Joint::RightLowerLeg: return {0, -0.45f, 0};
    }
    return glm::vec3(0);
}

GameObject* CharacterModel::Build(Transform& parent, const CharacterLook& l) {
    GameObject* rig = GameObject::Create(kRigName);
    rig->transform().SetParent(&parent, false);
    auto offset = [&](Joint j) { return RestOffset(int(JointIndex(j)), l); };
    // Sleeves reach the wrists on a uniform; torn clothes leave the forearms bare (in the meshes).
    const PartMeshes& parts = MeshesOf(l);

    GameObject* hips = MakeJoint(Joint::Hips, rig->transform(), offset(Joint::Hips), parts.hips);
    GameObject* spine = MakeJoint(Joint::Spine, hips->transform(), offset(Joint::Spine), parts.spine);
    // Set before a CharacterRig captures the rest rotations, so poses are added to the hunch
    // instead of replacing it. Head and arms hang from the spine and lean along; the legs hang
    // from the hips and stay upright.
    spine->transform().SetLocalRotation(Skeleton::Lean(l.hunch));
    MakeJoint(Joint::Head, spine->transform(), offset(Joint::Head), parts.head);
    for (bool right : {false, true}) {
        const Joint upper = right ? Joint::RightUpperArm : Joint::LeftUpperArm;
        const Joint lower = right ? Joint::RightLowerArm : Joint::LeftLowerArm;
        GameObject* u = MakeJoint(upper, spine->transform(), offset(upper), parts.upperArm);
        GameObject* f = MakeJoint(lower, u->transform(), offset(lower), parts.lowerArm);
        if (right) {
            GameObject* hand = GameObject::Create(kHandName);
            hand->transform().SetParent(&f->transform(), false);
            hand->transform().SetLocalPosition({0, -0.28f * l.armLength - 0.06f, 0.0f});
            // A quarter turn about x takes the hand's +z to the forearm's -y, the way the arm
            // hangs, and its +y to the forearm's +z.
            hand->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
        }
        const Joint thigh = right ? Joint::RightUpperLeg : Joint::LeftUpperLeg;
        const Joint shin = right ? Joint::RightLowerLeg : Joint::LeftLowerLeg;
        GameObject* t = MakeJoint(thigh, hips->transform(), offset(thigh), parts.upperLeg);
        MakeJoint(shin, t->transform(), offset(shin), parts.lowerLeg);
    }
    return rig;
}

} // namespace engine
