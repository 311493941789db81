/*
 * Streams a pass's instances into one GL buffer and aims a vertex array's per-instance attributes
 * at a chosen run of them. upload() must come before the draws that read through bind().
 */
#include "engine/render/InstanceBuffer.h"

namespace stripes {

InstanceBuffer::InstanceBuffer() {
    glGenBuffers(1, &buffer_);
}

InstanceBuffer::~InstanceBuffer() {
    glDeleteBuffers(1, &buffer_);
}

void InstanceBuffer::upload(const std::vector<Instance>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Grows to twice the need and never shrinks: 101 instances after a capacity of 100 reserve
    // 202.
    if (instances.size() > capacity_)
        capacity_ = instances.size() * 2;
    // A fresh store every time: the driver need not wait for last frame's draws to finish.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_ * sizeof(Instance)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(instances.size() * sizeof(Instance)),
                    instances.data());
}

void InstanceBuffer::bind(size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const GLsizei stride = sizeof(Instance);
    // The run is chosen by shifting the attribute pointers, so each batch needs its own bind()
    // before it draws.
    const size_t base = first * sizeof(Instance);
    for (GLuint column = 0; column < 4; ++column) {
        // A matrix attribute takes four slots, one per column, so the model fills 4 to 7 and the
        // tint follows at 8.
        glEnableVertexAttribArray(4 + column);
        glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + column * sizeof(Vec4)));
        glVertexAttribDivisor(4 + column, 1);
    }
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + sizeof(Mat4)));
    glVertexAttribDivisor(8, 1);
}

}  // namespace stripes
