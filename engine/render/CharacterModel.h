#pragma once
// Procedural character models: a jointed body of simple solids (no model files), about 1.8 units
// tall at scale 1, standing on y = 0 and facing +z, +x to its right. Every skeleton joint is a
// child object named as Skeleton::Name spells it, carrying the mesh of that body part, so a
// CharacterRig can turn the joints by the animator's pose. "RightHand" under the right forearm is
// where a gun is held: its +z runs along the forearm towards the fingers, its +y is the back of
// the hand, so a gun built along +z points where the arm points.
#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace engine {

class GameObject;
class Transform;

struct CharacterLook {
    glm::vec4 skin{0.85f, 0.68f, 0.55f, 1};
    glm::vec4 shirt{0.2f, 0.3f, 0.6f, 1};
    glm::vec4 trousers{0.15f, 0.17f, 0.25f, 1};
    glm::vec4 shoes{0.08f, 0.08f, 0.08f, 1};
    glm::vec4 hair{0.2f, 0.15f, 0.1f, 1};
    float bulk = 1.0f;          // width and depth of the body
    float belly = 0.0f;         // 0 none .. 1 a swollen ball of a belly
    float armLength = 1.0f;
    float hunch = 0.0f;         // degrees the spine leans forward at rest
    float headScale = 1.0f;
    bool cap = false;           // a police cap with a peak
    glm::vec4 capColor{0.1f, 0.12f, 0.25f, 1};
    bool armour = false;        // plates on chest, shoulders, shins and a helmet
    glm::vec4 armourColor{0.35f, 0.37f, 0.4f, 1};
    bool wounds = false;        // dark patches of torn clothes and blood
    glm::vec4 eyes{0.1f, 0.1f, 0.1f, 1};

    bool operator==(const CharacterLook&) const = default;
};

class CharacterModel {
public:
    static constexpr const char* kRigName = "Rig";
    static constexpr const char* kHandName = "RightHand";

    // Builds the rig under `parent` and returns its root object ("Rig"). The parts' meshes are
    // made once per look and shared by every rig of that look (they are never changed), so a
    // pool of bodies holds one set of meshes.
    static GameObject* Build(Transform& parent, const CharacterLook& look);
    // Where each joint sits relative to its parent joint at rest (Hips: relative to the rig root).
    static glm::vec3 RestOffset(int jointIndex, const CharacterLook& look);
};

} // namespace engine
