#pragma once
// A mesh uploaded once: interleaved vertices, indices and the vertex array that reads them,
// ready for instanced draws (model matrix and tint per instance, see InstanceBuffer).

#include "engine/core/Math.h"
#include "engine/render/Gl.h"
#include "engine/render/Mesh.h"

namespace stripes {

class GpuMesh {
  public:
    explicit GpuMesh(const Mesh& mesh);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    GLuint vertexArray() const { return vao_; }
    GLsizei indexCount() const { return indexCount_; }
    // A sphere around every vertex, in the mesh's frame, for culling.
    Vec3 centre() const { return centre_; }
    float radius() const { return radius_; }

  private:
    GLuint vao_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    GLsizei indexCount_ = 0;
    Vec3 centre_{0.f};
    float radius_ = 0.f;
};

}  // namespace stripes
