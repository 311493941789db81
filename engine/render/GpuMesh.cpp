/*
 * Packs a mesh's separate arrays into one interleaved buffer, uploads it with the indices under a
 * vertex array, and works out a bounding sphere from the same positions.
 */
#include "engine/render/GpuMesh.h"

#include <vector>

namespace stripes {

GpuMesh::GpuMesh(const Mesh& mesh) {
    const size_t n = mesh.positions.size();
    std::vector<float> data;
    data.reserve(n * 11);
    for (size_t i = 0; i < n; ++i) {
        const Vec3& p = mesh.positions[i];
        const Vec3& nrm = mesh.normals[i];
        // Missing uvs or colours are filled with the texture's middle and white, so every mesh has
        // the same 11 floats per vertex.
        const Vec2 uv = mesh.uvs.empty() ? Vec2(0.5f) : mesh.uvs[i];
        const Vec3 c = mesh.colors.empty() ? Vec3(1.f) : mesh.colors[i];
        data.insert(data.end(), {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, uv.x, uv.y, c.x, c.y, c.z});
    }
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = 11 * sizeof(float);
    const int sizes[4] = {3, 3, 2, 3};
    size_t offset = 0;
    // Position, normal, uv and colour start at floats 0, 3, 6 and 8, which is bytes 0, 12, 24 and
    // 32 of a 44-byte stride.
    for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += size_t(sizes[a]);
    }
    glGenBuffers(1, &indices_);
    // The vertex array records this binding, so it must be made before the array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    indexCount_ = GLsizei(mesh.indices.size());

    // The sphere is centred on the bounding box and reaches to the farthest vertex, not to the
    // box's corner.
    centre_ = (mesh.boundsMin() + mesh.boundsMax()) * 0.5f;
    for (const Vec3& p : mesh.positions)
        radius_ = std::max(radius_, glm::length(p - centre_));
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &indices_);
    glDeleteBuffers(1, &vertices_);
    glDeleteVertexArrays(1, &vao_);
}

}  // namespace stripes
