/*
 * Builds a gun from the numbers in a GunShape by appending boxes, cylinders and a disc to a single
 * mesh. The parts share a few derived heights and lengths, so changing a body measure moves the
 * barrel, sights, stock and magazine along with it. Build wraps the mesh in an object and can add
 * a child at MuzzlePoint, the same point the barrel and front sight are placed by.
 */
#include "engine/render/GunModel.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

glm::mat4 At(const glm::vec3& p) { return glm::translate(glm::mat4(1.0f), p); }
// The part is turned about its own origin first and then moved, so the tilt does not shift its
// position.
glm::mat4 AtTilted(const glm::vec3& p, float degreesAboutX) {
    return glm::rotate(At(p), glm::radians(degreesAboutX), glm::vec3(1, 0, 0));
}
// Cylinders are built along y; barrels run along z.
glm::mat4 AlongZ(const glm::vec3& p) { return AtTilted(p, 90.0f); }

// The body reaches 70% of its length ahead of the grip and 30% behind it: a length of 0.18 runs
// from -0.054 to 0.126.
float BodyFront(const GunShape& s) { return s.bodyLength * 0.7f; }
float BodyTop(const GunShape& s) { return 0.03f + s.bodyHeight; }

} // namespace

glm::vec3 GunModel::MuzzlePoint(const GunShape& s) {
    // The barrel's axis is 35% of the body height below the top. The default shape gives y = 0.09
    // - 0.021 = 0.069 and z = 0.126 + 0.08 = 0.206.
    return {0, BodyTop(s) - s.bodyHeight * 0.35f, BodyFront(s) + s.barrel};
}

Mesh GunModel::BuildMesh(const GunShape& s) {
    Mesh m;
    const float front = BodyFront(s), back = -s.bodyLength * 0.3f;
    const float bodyY = 0.03f + s.bodyHeight * 0.5f;
    m.Append(MeshFactory::Box({s.bodyWidth, s.bodyHeight, s.bodyLength}, s.metal), At({0, bodyY, (front + back) * 0.5f}));
    // A lighter slide or receiver cover on top shows the gun's outline against dark clothes.
    m.Append(MeshFactory::Box({s.bodyWidth * 0.9f, s.bodyHeight * 0.25f, s.bodyLength * 0.95f}, s.accent),
             At({0, BodyTop(s), (front + back) * 0.5f}));
    const glm::vec3 muzzle = MuzzlePoint(s);
    // For a cylinder centred on its origin, the extra 0.02 of length and the shift of 0.01 back
    // sink the barrel 0.02 into the body while its tip stays at the muzzle.
    m.Append(MeshFactory::Cylinder(s.barrelRadius, s.barrelRadius, s.barrel + 0.02f, 10, s.metal),
             AlongZ({0, muzzle.y, front + s.barrel * 0.5f - 0.01f}));
    // Grip, raked back as on every real gun.
    m.Append(MeshFactory::Box({s.bodyWidth * 0.9f, 0.09f, 0.04f}, s.furniture), AtTilted({0, -0.01f, -0.01f}, -15.0f));
    m.Append(MeshFactory::Box({0.008f, 0.025f, 0.04f}, s.metal), At({0, 0.015f, 0.035f})); // trigger guard
    switch (s.magazine) {
    // The magazine is hidden by the grip, so there is nothing to draw.
    case GunMagazine::InGrip: break;
    case GunMagazine::Straight:
        m.Append(MeshFactory::Box({s.bodyWidth * 0.7f, s.magazineLength, 0.035f}, s.metal),
                 At({0, 0.03f - s.magazineLength * 0.5f, front * 0.45f}));
        break;
    case GunMagazine::Curved:
        m.Append(MeshFactory::Box({s.bodyWidth * 0.7f, s.magazineLength, 0.04f}, s.furniture),
                 AtTilted({0, 0.03f - s.magazineLength * 0.45f, front * 0.5f + 0.02f}, 20.0f));
        break;
    case GunMagazine::Drum:
        // Turned about z, the drum's axis lies across the gun. Here the magazine length is the
        // drum's diameter.
        m.Append(MeshFactory::Cylinder(s.magazineLength * 0.5f, s.magazineLength * 0.5f, s.bodyWidth * 1.6f, 16, s.metal),
                 glm::rotate(At({0, 0.01f - s.magazineLength * 0.4f, front * 0.45f}), glm::radians(90.0f),
                             glm::vec3(0, 0, 1)));
        break;
    case GunMagazine::Tube:
        // The tube hangs 2.2 barrel radii below the barrel's axis. The two radii add up to 1.9, so
        // a narrow gap stays visible. The magazine length is not used.
        m.Append(MeshFactory::Cylinder(s.barrelRadius * 0.9f, s.barrelRadius * 0.9f, s.bodyLength * 0.6f + s.barrel * 0.7f,
                                       10, s.metal),
                 AlongZ({0, muzzle.y - s.barrelRadius * 2.2f, front + s.barrel * 0.3f - s.bodyLength * 0.2f}));
        break;
    }
    // The cylinder is 1.1 body heights across, so it bulges slightly out of the body above and
    // below.
    if (s.revolver)
        m.Append(MeshFactory::Cylinder(s.bodyHeight * 0.55f, s.bodyHeight * 0.55f, 0.05f, 12, s.accent),
                 AlongZ({0, bodyY, front * 0.55f}));
    if (s.stock > 0) {
        m.Append(MeshFactory::Box({s.bodyWidth * 0.8f, s.bodyHeight * 0.8f, s.stock}, s.furniture),
                 At({0, bodyY - 0.01f, back - s.stock * 0.5f}));
        // A taller plate closes the stock's far end as the butt.
        m.Append(MeshFactory::Box({s.bodyWidth * 0.9f, s.bodyHeight * 1.5f, 0.02f}, s.furniture),
                 At({0, bodyY - 0.02f, back - s.stock}));
    }
    if (s.scope) {
        m.Append(MeshFactory::Cylinder(0.018f, 0.018f, s.bodyLength * 0.5f, 10, {0.05f, 0.05f, 0.05f, 1}),
                 AlongZ({0, BodyTop(s) + 0.03f, (front + back) * 0.5f}));
        // The lens sits 0.001 beyond the end of the scope's tube, so the two surfaces do not
        // flicker in one plane.
        m.Append(MeshFactory::Disc(0.016f, 12, {0.3f, 0.6f, 0.9f, 1}),
                 AtTilted({0, BodyTop(s) + 0.03f, (front + back) * 0.5f + s.bodyLength * 0.25f + 0.001f}, 90.0f));
    }
    if (s.foregrip)
        m.Append(MeshFactory::Box({s.bodyWidth * 0.8f, 0.06f, 0.03f}, s.furniture), At({0, 0.0f, front - 0.02f}));
    if (s.pump)
        m.Append(MeshFactory::Box({s.bodyWidth * 1.1f, s.bodyHeight * 0.6f, s.barrel * 0.35f}, s.furniture),
                 At({0, muzzle.y - s.barrelRadius * 2.2f, front + s.barrel * 0.3f}));
    // The front sight: a small post that catches the eye at the barrel's end.
    m.Append(MeshFactory::Box({0.006f, 0.015f, 0.01f}, s.accent), At({0, muzzle.y + s.barrelRadius + 0.006f, muzzle.z - 0.015f}));
    return m;
}

GameObject* GunModel::Build(Transform& parent, const GunShape& s, bool withMuzzle) {
    GameObject* gun = GameObject::Create("Gun");
    gun->transform().SetParent(&parent, false);
    gun->AddComponent<MeshRenderer>(MeshFactory::Share(BuildMesh(s)));
    if (!withMuzzle) return gun;
    GameObject* muzzle = GameObject::Create(kMuzzleName);
    // The child hangs under the gun, so the muzzle point counts in the same space as the mesh and
    // follows the gun's movement.
    muzzle->transform().SetParent(&gun->transform(), false);
    muzzle->transform().SetLocalPosition(MuzzlePoint(s));
    return gun;
}

} // namespace engine
