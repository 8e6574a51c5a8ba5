#pragma once
// Draws a mesh at its object's transform with a lit material colour. The mesh's vertex colours are
// multiplied by `color`; an unlit renderer ignores the light and fog (muzzle flashes, markers).
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MeshPtr mesh, const glm::vec4& color = glm::vec4(1)) : mesh(std::move(mesh)), color(color) {}

    MeshPtr mesh;
    glm::vec4 color{1};  // material colour; alpha below 1 draws blended after the opaque pass
    bool unlit = false;
};

} // namespace engine
