#pragma once
// Walks a model's parts at rest, each with its matrix in the model's frame, parents first.
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/render/Model.h"

namespace stripes::test {

inline void forEachPart(const std::vector<ModelPart>& parts, const Mat4& parent,
                        const std::function<void(const ModelPart&, const Mat4&)>& visit) {
    for (const ModelPart& p : parts) {
        const Mat4 m = glm::translate(parent, p.position) * glm::mat4_cast(p.rotation) *
                       glm::scale(Mat4(1.f), p.scale);
        visit(p, m);
        forEachPart(p.children, m, visit);
    }
}

}  // namespace stripes::test
