#pragma once
// A triangle mesh in local coordinates (three indices per triangle). Both faces of a triangle
// are solid for queries. The mesh is copied in; setting a new one rebuilds the shape.
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    MeshCollider();
    MeshCollider(std::vector<glm::vec3> vertices, std::vector<int> indices);
    ~MeshCollider() override;

    // Indices out of range or a count that is not a multiple of three drop the trailing or bad
    // triangles (logged, naming the object).
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<int> indices);
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

private:
    struct Mesh;
    void BuildMesh();

    std::vector<glm::vec3> vertices_;
    std::vector<int> indices_;
    std::unique_ptr<Mesh> mesh_;
};

} // namespace engine
