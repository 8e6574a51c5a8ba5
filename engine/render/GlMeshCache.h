#pragma once
// GPU copies of the shared CPU meshes, uploaded on first draw. An entry whose mesh is gone is
// dropped by Sweep, and a mesh that reuses a freed address is uploaded anew (the weak reference
// tells the two apart).
#include <memory>
#include <unordered_map>

#include "engine/render/Mesh.h"

namespace engine {

struct GlMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    float reach = 0.0f; // farthest vertex from the mesh's origin, in mesh units
};

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    const GlMesh& Get(const MeshPtr& mesh);
    void Sweep(); // frees the GPU copies of meshes nobody holds any more
    int size() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry {
        std::weak_ptr<const Mesh> owner;
        GlMesh gl;
    };
    static GlMesh Upload(const Mesh& mesh);
    static void Free(GlMesh& gl);

    std::unordered_map<const Mesh*, Entry> entries_;
};

} // namespace engine
