/*
 * Keeps one set of OpenGL buffers per CPU mesh, keyed by the mesh's address. Get uploads on a miss
 * and otherwise returns the stored copy; Sweep and the destructor release them. All of these
 * except a plain hit call OpenGL, so the context must be current, also at destruction.
 */
#include "engine/render/GlMeshCache.h"

#include <algorithm>
#include <cstddef>

#include <epoxy/gl.h>

namespace engine {

GlMeshCache::~GlMeshCache() {
    for (auto& [key, entry] : entries_) Free(entry.gl);
}

const GlMesh& GlMeshCache::Get(const MeshPtr& mesh) {
    auto it = entries_.find(mesh.get());
    if (it != entries_.end()) {
        if (!it->second.owner.expired() && it->second.owner.lock() == mesh) return it->second.gl;
        // The stale entry must go first, because emplace below would keep an existing entry for
        // the same key.
        Free(it->second.gl);
        entries_.erase(it);
    }
    Entry entry{mesh, Upload(*mesh)};
    // The reference outlives later insertions, as unordered_map does not move its elements, but
    // not the erasing of this entry.
    return entries_.emplace(mesh.get(), entry).first->second.gl;
}

void GlMeshCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            Free(it->second.gl);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

GlMesh GlMeshCache::Upload(const Mesh& mesh) {
    GlMesh gl;
    glGenVertexArrays(1, &gl.vao);
    glGenBuffers(1, &gl.vbo);
    glGenBuffers(1, &gl.ibo);
    // The vertex array records the attributes and the index buffer bound below, so it has to be
    // bound before them.
    glBindVertexArray(gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(MeshVertex)), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    const auto stride = GLsizei(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    glBindVertexArray(0);
    gl.indexCount = int(mesh.indices.size());
    // Measured from the origin, not the mesh's centre: a vertex at (3, 4, 0) gives 5.
    for (const MeshVertex& v : mesh.vertices) gl.reach = std::max(gl.reach, glm::length(v.position));
    return gl;
}

void GlMeshCache::Free(GlMesh& gl) {
    if (gl.vao) glDeleteVertexArrays(1, &gl.vao);
    if (gl.vbo) glDeleteBuffers(1, &gl.vbo);
    if (gl.ibo) glDeleteBuffers(1, &gl.ibo);
    gl = {};
}

} // namespace engine
