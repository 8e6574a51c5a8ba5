#pragma once
// Procedural guns: a body, barrel, grip, magazine and optional stock, scope, foregrip and pump,
// built along +z with the grip at the origin (where the hand holds it) and a "Muzzle" child at the
// barrel's end, where flashes and the laser line start.
#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace engine {

class GameObject;
class Transform;

enum class GunMagazine { InGrip, Straight, Curved, Drum, Tube };

struct GunShape {
    float bodyLength = 0.18f;
    float bodyHeight = 0.06f;
    float bodyWidth = 0.035f;
    float barrel = 0.08f;         // beyond the body
    float barrelRadius = 0.012f;
    float stock = 0.0f;           // length behind the grip; 0 for none
    GunMagazine magazine = GunMagazine::InGrip;
    float magazineLength = 0.08f;
    bool scope = false;
    bool foregrip = false;
    bool pump = false;            // a slide under the barrel (pump shotguns)
    bool revolver = false;        // a cylinder in front of the grip
    glm::vec4 metal{0.25f, 0.26f, 0.28f, 1};
    glm::vec4 furniture{0.12f, 0.12f, 0.13f, 1}; // grip and stock: polymer, or wood
    glm::vec4 accent{0.55f, 0.56f, 0.58f, 1};    // bright parts: slide, bolt
};

class GunModel {
public:
    static constexpr const char* kMuzzleName = "Muzzle";

    static Mesh BuildMesh(const GunShape& shape);
    // The gun's object under `parent` ("Gun", holding the mesh and, when asked, the "Muzzle" child).
    static GameObject* Build(Transform& parent, const GunShape& shape, bool withMuzzle = true);
    static glm::vec3 MuzzlePoint(const GunShape& shape);
};

} // namespace engine
