#pragma once
// The per-instance data of instanced draws (a model matrix and a tint each): every instance of
// a pass is uploaded at once, then each batch points attributes 4 to 8 of its mesh's vertex
// array at its own run of them.

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Gl.h"

namespace stripes {

struct Instance {
    Mat4 model{1.f};
    Vec4 tint{1.f};
};

class InstanceBuffer {
  public:
    InstanceBuffer();
    ~InstanceBuffer();
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;

    void upload(const std::vector<Instance>& instances);
    // Points the vertex array now bound at the instances from `first` on.
    void bind(size_t first);

  private:
    GLuint buffer_ = 0;
    size_t capacity_ = 0;
};

}  // namespace stripes
