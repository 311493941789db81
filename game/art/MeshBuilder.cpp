/*
 * Builds a mesh by appending shapes to one growing set of vertices and triangles. The shape
 * methods place points through addVertex, which applies the Place and stamps on the current
 * colour, so a colour must be set before the shapes it is for. Methods return the builder so that
 * calls can be chained, and new shapes index from the vertex count they find. Roughening and
 * fitting work on everything added so far, which makes their place in the chain matter. The two
 * build methods leave the builder's own mesh as it was.
 */
#include "game/art/MeshBuilder.h"

#include <glm/gtc/constants.hpp>

#include "game/art/ArtNoise.h"

namespace stripes::art {

Place at(Vec3 position) {
    return Place{position};
}

Place at(Vec3 position, Vec3 eulerDegrees) {
    return Place{position, stripes::eulerDegrees(eulerDegrees)};
}

MeshBuilder& MeshBuilder::color(Vec3 rgb) {
    color_ = rgb;
    return *this;
}

MeshBuilder& MeshBuilder::uvPoint(Vec2 uv) {
    // Stays in force for the vertices that follow and overrides the texture coordinates the shapes
    // work out, so a whole shape can take its look from one spot of a texture.
    uvPoint_ = uv;
    return *this;
}

std::uint32_t MeshBuilder::addVertex(const Place& at, Vec3 p, Vec3 n, Vec2 uv) {
    // Scale first, then rotation, then position: the scale works along the shape's own axes,
    // whatever way it is turned.
    mesh_.positions.push_back(at.position + at.rotation * (p * at.scale));
    // Normals go through the inverse scale so they stay square to stretched surfaces.
    mesh_.normals.push_back(glm::normalize(at.rotation * (n / at.scale)));
    mesh_.uvs.push_back(uvPoint_ ? *uvPoint_ : uv);
    mesh_.colors.push_back(color_);
    return std::uint32_t(mesh_.positions.size() - 1);
}

void MeshBuilder::addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

// A flat four-cornered face, corners counter-clockwise seen from its front.
void MeshBuilder::addQuad(const Place& at, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) {
    // The first three corners must span an area, or there is no normal to find. A box tapered to
    // nothing at the top would break this for its top face.
    const Vec3 n = glm::normalize(glm::cross(p1 - p0, p2 - p0));
    const auto a = addVertex(at, p0, n, {0, 0});
    const auto b = addVertex(at, p1, n, {1, 0});
    const auto c = addVertex(at, p2, n, {1, 1});
    const auto d = addVertex(at, p3, n, {0, 1});
    addTriangle(a, b, c);
    addTriangle(a, c, d);
}

MeshBuilder& MeshBuilder::box(Vec3 size, const Place& at) {
    Place lowered = at;
    // Box is centred on its place while taperedBox stands on it, hence the shift down by half the
    // height. The shift has to be scaled and turned like the points themselves: a height of 2 with
    // a y scale of 3 goes down by 3 along the box's own axis.
    lowered.position += at.rotation * Vec3(0.f, -size.y * 0.5f * at.scale.y, 0.f);
    return taperedBox({size.x, size.z}, {size.x, size.z}, size.y, lowered);
}

MeshBuilder& MeshBuilder::taperedBox(Vec2 bottom, Vec2 top, float height, const Place& at) {
    // The y of these two sizes is depth along Z. Faces do not share corners, so each keeps its own
    // flat normal and the edges stay sharp.
    const Vec2 b = bottom * 0.5f, t = top * 0.5f;
    auto lo = [&](float sx, float sz) { return Vec3(sx * b.x, 0.f, sz * b.y); };
    auto hi = [&](float sx, float sz) { return Vec3(sx * t.x, height, sz * t.y); };
    addQuad(at, lo(-1, 1), lo(1, 1), hi(1, 1), hi(-1, 1));      // front (+Z)
    addQuad(at, lo(1, -1), lo(-1, -1), hi(-1, -1), hi(1, -1));  // back
    addQuad(at, lo(1, 1), lo(1, -1), hi(1, -1), hi(1, 1));      // right (+X)
    addQuad(at, lo(-1, -1), lo(-1, 1), hi(-1, 1), hi(-1, -1));  // left
    addQuad(at, hi(-1, 1), hi(1, 1), hi(1, -1), hi(-1, -1));    // top
    addQuad(at, lo(-1, -1), lo(1, -1), lo(1, 1), lo(-1, 1));    // bottom
    return *this;
}

MeshBuilder& MeshBuilder::cylinder(float bottomRadius, float topRadius, float height, int sides,
                                   const Place& at) {
    const float step = glm::two_pi<float>() / float(sides);
    // The side's normal leans out by the taper.
    const Vec2 slope = glm::normalize(Vec2(height, bottomRadius - topRadius));
    const auto first = std::uint32_t(mesh_.positions.size());
    // One column more than there are sides: the last repeats the first position with u = 1, so the
    // texture does not run backwards across the final side. Eight sides give 18 vertices here.
    for (int i = 0; i <= sides; ++i) {
        const float a = step * float(i);
        const Vec3 dir(std::cos(a), 0.f, std::sin(a));
        // With height 3 and radii 5 and 1, slope is (3, 4) / 5, so the normal points 0.6 outwards
        // and 0.8 up.
        const Vec3 n = dir * slope.x + Vec3(0.f, slope.y, 0.f);
        const float u = float(i) / float(sides);
        addVertex(at, dir * bottomRadius, n, {u, 0.f});
        addVertex(at, dir * topRadius + Vec3(0.f, height, 0.f), n, {u, 1.f});
    }
    for (int i = 0; i < sides; ++i) {
        // Bottom and top vertices alternate, so a and b are neighbours at the bottom, with c and d
        // above them. At an end of radius zero such a pair coincides, and the triangle that needs
        // its width is left out.
        const std::uint32_t a = first + 2 * i, c = a + 1, b = a + 2, d = a + 3;
        if (bottomRadius > 0.f)
            addTriangle(a, c, b);
        if (topRadius > 0.f)
            addTriangle(b, c, d);
    }
    // Caps: a fan on each end that has a width.
    auto cap = [&](float radius, float y, bool up) {
        const Vec3 n(0.f, up ? 1.f : -1.f, 0.f);
        // Caps get vertices of their own because their normals point straight up or down, unlike
        // those of the side.
        const auto centre = addVertex(at, {0.f, y, 0.f}, n, {0.5f, 0.5f});
        for (int i = 0; i <= sides; ++i) {
            const float a = step * float(i);
            addVertex(at, Vec3(std::cos(a), 0.f, std::sin(a)) * radius + Vec3(0.f, y, 0.f), n,
                      {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        for (int i = 0; i < sides; ++i) {
            const std::uint32_t p = centre + 1 + i, q = p + 1;
            // The angle runs from +X towards +Z, clockwise seen from above, so the upper fan swaps
            // its corners to face up.
            up ? addTriangle(centre, q, p) : addTriangle(centre, p, q);
        }
    };
    if (bottomRadius > 0.f)
        cap(bottomRadius, 0.f, false);
    if (topRadius > 0.f)
        cap(topRadius, height, true);
    return *this;
}

MeshBuilder& MeshBuilder::limb(Vec3 from, Vec3 to, float fromRadius, float toRadius, int sides) {
    const Vec3 span = to - from;
    // The ends must differ, as the span is divided by this length to give a direction.
    const float length = glm::length(span);
    // The shortest turn that takes the cylinder's own Y axis onto the span.
    Place place{from, Quat(Vec3(0.f, 1.f, 0.f), span / length)};
    return cylinder(fromRadius, toRadius, length, sides, place);
}

MeshBuilder& MeshBuilder::sphere(Vec3 radii, int slices, int stacks, const Place& at) {
    const auto first = std::uint32_t(mesh_.positions.size());
    for (int s = 0; s <= stacks; ++s) {
        const float phi = glm::pi<float>() * float(s) / float(stacks);  // from the top pole
        for (int i = 0; i <= slices; ++i) {
            const float a = glm::two_pi<float>() * float(i) / float(slices);
            const Vec3 unit(std::sin(phi) * std::cos(a), std::cos(phi),
                            std::sin(phi) * std::sin(a));
            // No radius may be zero, because the normal below divides by their squares.
            const Vec3 p = unit * radii;
            // An ellipsoid's normal: the gradient of its surface equation.
            addVertex(at, p, glm::normalize(p / (radii * radii)),
                      {float(i) / float(slices), 1.f - float(s) / float(stacks)});
        }
    }
    // Includes the repeated seam column. With 8 slices and 5 stacks a row has 9 vertices, and the
    // whole sphere has 54 vertices and 64 triangles.
    const std::uint32_t row = std::uint32_t(slices + 1);
    for (int s = 0; s < stacks; ++s) {
        for (int i = 0; i < slices; ++i) {
            const std::uint32_t a = first + s * row + i, b = a + 1, c = a + row, d = c + 1;
            if (s > 0)
                addTriangle(a, b, c);  // the top row's a and b meet at the pole
            // In the last row c and d meet at the bottom pole, so this triangle would have no
            // area.
            if (s < stacks - 1)
                addTriangle(b, d, c);
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::blade(std::span<const BladeRow> rows, const Place& at) {
    const Vec3 across(1.f, 0.f, 0.f);
    // Fewer than two rows add nothing, and the division by rows.size() - 1 is then not reached.
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        const BladeRow &r0 = rows[i], &r1 = rows[i + 1];
        const Vec3 a = r0.at - across * (r0.width * 0.5f), b = r0.at + across * (r0.width * 0.5f);
        const Vec3 c = r1.at + across * (r1.width * 0.5f), d = r1.at - across * (r1.width * 0.5f);
        const float v0 = float(i) / float(rows.size() - 1),
                    v1 = float(i + 1) / float(rows.size() - 1);
        // Flat per segment, as a bent strip of thin boxes would be.
        const Vec3 up = glm::normalize(glm::cross(r1.at - r0.at, across));
        // Both sides are built with opposite normals, so the blade is lit properly from either. A
        // step along +Z gives an up of +Y for the first.
        for (const float side : {1.f, -1.f}) {
            const Vec3 n = up * side;
            const auto ia = addVertex(at, a, n, {0.f, v0});
            const auto ib = addVertex(at, b, n, {1.f, v0});
            const auto ic = addVertex(at, c, n, {1.f, v1});
            const auto id = addVertex(at, d, n, {0.f, v1});
            // Wound so that the front of each side is the one its normal leaves; a pointed end
            // is one triangle, not a quad with a flat half.
            auto face = [&](std::uint32_t p, std::uint32_t q, std::uint32_t r) {
                side > 0.f ? addTriangle(p, r, q) : addTriangle(p, q, r);
            };
            if (r0.width > 0.f)
                face(ia, ib, ic);
            if (r1.width > 0.f)
                face(ia, ic, id);
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::roughen(float amount, std::uint32_t seed) {
    for (size_t i = 0; i < mesh_.positions.size(); ++i) {
        Vec3& p = mesh_.positions[i];
        // Quantised, so vertices split along a seam move as one.
        const glm::ivec3 key = glm::ivec3(glm::round(p * 1000.f));
        const float r = hashUnit(hash3(key.x, key.y, key.z, seed)) * 2.f - 1.f;
        // Moves by at most `amount` either way. Vertices at one spot share the distance but follow
        // their own normals, so they stay together only where those agree. The normals themselves
        // are not updated.
        p += mesh_.normals[i] * (r * amount);
    }
    return *this;
}

MeshBuilder& MeshBuilder::fitTo(const Mesh& like) {
    const Vec3 lo = mesh_.boundsMin(), size = mesh_.boundsMax() - lo;
    const Vec3 target = like.boundsMax() - like.boundsMin();
    // The floor keeps the division finite for a mesh that is flat along an axis; its points there
    // land on the target's lower bound. A size of 2 fitted to 3 stretches by 1.5, and normals are
    // divided by the same factor to stay square to the surface.
    const Vec3 stretch = target / glm::max(size, Vec3(1e-6f));
    for (size_t i = 0; i < mesh_.positions.size(); ++i) {
        mesh_.positions[i] = like.boundsMin() + (mesh_.positions[i] - lo) * stretch;
        mesh_.normals[i] = glm::normalize(mesh_.normals[i] / stretch);
    }
    return *this;
}

std::shared_ptr<const Mesh> MeshBuilder::build() const {
    // Hands out a copy, so shapes added later do not change a mesh already built.
    return std::make_shared<const Mesh>(mesh_);
}

std::shared_ptr<const Mesh> MeshBuilder::buildFaceted() const {
    // Each triangle gets three vertices of its own, so that neighbours no longer share a smoothed
    // normal.
    auto flat = std::make_shared<Mesh>();
    for (size_t t = 0; t + 2 < mesh_.indices.size(); t += 3) {
        const std::uint32_t ids[3] = {mesh_.indices[t], mesh_.indices[t + 1], mesh_.indices[t + 2]};
        const Vec3& a = mesh_.positions[ids[0]];
        // The order of the corners decides which way this points, and its length is twice the
        // triangle's area.
        const Vec3 n = glm::cross(mesh_.positions[ids[1]] - a, mesh_.positions[ids[2]] - a);
        if (glm::length(n) < 1e-9f)
            continue;  // squashed flat by roughening: nothing to see
        for (std::uint32_t id : ids) {
            // Must come before the position is added, while the size is still the new vertex's
            // index.
            flat->indices.push_back(std::uint32_t(flat->positions.size()));
            flat->positions.push_back(mesh_.positions[id]);
            flat->normals.push_back(glm::normalize(n));
            flat->uvs.push_back(mesh_.uvs[id]);
            flat->colors.push_back(mesh_.colors[id]);
        }
    }
    return flat;
}

}  // namespace stripes::art
