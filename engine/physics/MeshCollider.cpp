/*
 * Turns vertex and index lists into a Bullet triangle shape. BuildMesh filters the indices and
 * builds one unscaled shape from what is left; MakeShape then wraps that shape for a given scale.
 * The index list, the point copy and the shapes refer to each other by pointer, so their lifetimes
 * are tied.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/log/Log.h"
#include "engine/physics/BulletBridge.h"
#include "engine/scene/GameObject.h"

namespace engine {

// The unscaled mesh with its bounding-volume tree; every scale shares it through a scaled wrapper.
struct MeshCollider::Mesh {
    // Declared in order of dependence: destruction runs backwards, so the shape goes before the
    // array it reads, and the array before these points.
    std::vector<btScalar> points;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};

MeshCollider::MeshCollider() : Collider(ColliderShape::Mesh) {}

MeshCollider::MeshCollider(std::vector<glm::vec3> vertices, std::vector<int> indices) : Collider(ColliderShape::Mesh) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    BuildMesh();
}

MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<int> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    BuildMesh();
    ShapeChanged();
}

void MeshCollider::BuildMesh() {
    const int vertexCount = static_cast<int>(vertices_.size());
    std::vector<int> good;
    good.reserve(indices_.size());
    bool dropped = indices_.size() % 3 != 0;
    // Seven indices give triangles at 0 and 3; the seventh is left out.
    for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
        const int a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) {
            dropped = true;
            continue;
        }
        good.insert(good.end(), {a, b, c});
    }
    if (dropped)
        Log::Warning("MeshCollider on '" + (gameObject() ? gameObject()->name() : std::string("?")) +
                     "': triangles with bad indices were dropped");
    // Bullet keeps a pointer to these indices, not a copy, so the filtered list must be in place
    // before the array is built.
    indices_ = std::move(good);
    mesh_.reset();
    if (indices_.empty()) return;

    auto mesh = std::make_unique<Mesh>();
    mesh->points.reserve(vertices_.size() * 3);
    for (const glm::vec3& v : vertices_) mesh->points.insert(mesh->points.end(), {v.x, v.y, v.z});
    mesh->array = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(indices_.size() / 3), indices_.data(), static_cast<int>(3 * sizeof(int)), vertexCount,
        mesh->points.data(), static_cast<int>(3 * sizeof(btScalar)));
    mesh->shape = std::make_unique<btBvhTriangleMeshShape>(mesh->array.get(), true);
    mesh_ = std::move(mesh);
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const glm::vec3& scale) const {
    // No triangles, or a scale such as (1, 0, 1), yields no shape.
    if (!mesh_ || scale.x <= 0.0f || scale.y <= 0.0f || scale.z <= 0.0f) return nullptr;
    return std::make_unique<btScaledBvhTriangleMeshShape>(mesh_->shape.get(), ToBt(scale));
}

} // namespace engine
