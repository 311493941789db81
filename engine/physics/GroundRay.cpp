/*
 * Finds where a segment first meets a height grid, visiting grid squares in the order the segment
 * crosses them. rayOntoGround clips the segment to the grid, then gives a square's two triangles
 * to crossTriangle, which overwrites the shared GroundHit when it finds a nearer crossing. A zero
 * normal there means no hit yet. Clipping, stepping and hits all use fractions of from..to, so
 * they compare directly.
 */
#include "engine/physics/GroundRay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/Terrain.h"

namespace stripes {
namespace {

constexpr float kFar = std::numeric_limits<float>::max();
// Cells are skipped on their heights with this much to spare, for rays that graze a corner.
constexpr float kGrazing = 1e-5f;

// Where the segment crosses the triangle's plane inside the triangle, as Bullet's triangle
// ray test finds it (edges count, with the same small tolerance).
bool crossTriangle(const Vec3& from, const Vec3& to, const Vec3& a, const Vec3& b, const Vec3& c,
                   GroundHit& best) {
    const Vec3 normal = glm::cross(b - a, c - a);
    const float before = glm::dot(normal, from - a);
    const float after = glm::dot(normal, to - a);
    // Zero covers an end lying on the plane and a triangle without area; past this the division
    // below has a nonzero divisor.
    if (before * after >= 0.f)
        return false;
    const float t = before / (before - after);
    if (!(t < best.fraction))
        return false;
    const Vec3 p = from + (to - from) * t;
    // The products below grow with the normal's squared length, so the slack is scaled by it too.
    const float tolerance = -1e-4f * glm::dot(normal, normal);
    const Vec3 pa = a - p, pb = b - p, pc = c - p;
    if (glm::dot(glm::cross(pa, pb), normal) < tolerance ||
        glm::dot(glm::cross(pb, pc), normal) < tolerance ||
        glm::dot(glm::cross(pc, pa), normal) < tolerance) {
        return false;
    }
    best = {t, before > 0.f ? normal : -normal};
    return true;
}

}  // namespace

std::optional<GroundHit> rayOntoGround(const Terrain& terrain, const Vec3& from, const Vec3& to,
                                       float limit) {
    const int n = terrain.resolution;
    const float last = float(n - 1);
    const Vec3 way = to - from;
    // The part of the ray over the grid.
    float enter = 0.f, leave = limit;
    for (int axis : {0, 2}) {
        // A ray that does not move along this axis would divide by zero; it is either between the
        // edges all the way or never.
        if (way[axis] == 0.f) {
            if (from[axis] < 0.f || from[axis] > last)
                return std::nullopt;
            continue;
        }
        float a = (0.f - from[axis]) / way[axis], b = (last - from[axis]) / way[axis];
        if (a > b)
            std::swap(a, b);
        enter = std::max(enter, a);
        leave = std::min(leave, b);
    }
    if (enter > leave)
        return std::nullopt;

    auto height = [&](int x, int z) { return terrain.heights[size_t(z) * size_t(n) + size_t(x)]; };
    const Vec3 start = from + way * enter;
    // A ray entering at the far edge belongs to the last cell: with n = 5, x = 4 gives cell 3.
    int cx = std::clamp(int(start.x), 0, n - 2), cz = std::clamp(int(start.z), 0, n - 2);
    const int stepX = way.x > 0.f ? 1 : -1, stepZ = way.z > 0.f ? 1 : -1;
    auto crossing = [&](int axis, int c, int step) {
        // From x = 2.5 with way.x = 4, cell 2 is left at (3 - 2.5) / 4 = 0.125, and each further
        // cell takes 0.25.
        return way[axis] == 0.f ? kFar : (float(c + (step > 0)) - from[axis]) / way[axis];
    };
    float nextX = crossing(0, cx, stepX), nextZ = crossing(2, cz, stepZ);
    const float perX = way.x == 0.f ? kFar : 1.f / std::fabs(way.x);
    const float perZ = way.z == 0.f ? kFar : 1.f / std::fabs(way.z);
    GroundHit best{leave, Vec3(0.f)};
    float cellEnter = enter;
    for (;;) {
        const float cellLeave = std::min({nextX, nextZ, leave});
        const float h00 = height(cx, cz), h10 = height(cx + 1, cz);
        const float h01 = height(cx, cz + 1), h11 = height(cx + 1, cz + 1);
        // The ray's heights over this cell, against the cell's lowest and highest corner.
        const float y0 = from.y + way.y * cellEnter, y1 = from.y + way.y * cellLeave;
        const float low = std::min({h00, h10, h01, h11}) - kGrazing;
        const float high = std::max({h00, h10, h01, h11}) + kGrazing;
        if (std::max(y0, y1) >= low && std::min(y0, y1) <= high) {
            const Vec3 p00(float(cx), h00, float(cz)), p10(float(cx + 1), h10, float(cz));
            const Vec3 p01(float(cx), h01, float(cz + 1)), p11(float(cx + 1), h11, float(cz + 1));
            crossTriangle(from, to, p00, p01, p10, best);
            crossTriangle(from, to, p10, p01, p11, best);
            // Both triangles are tried before returning, since the second may be nearer; later
            // cells lie farther along.
            if (best.normal != Vec3(0.f))
                return best;
        }
        if (cellLeave >= leave)
            return std::nullopt;
        // On a tie z steps first and x follows at the same fraction, so a corner is passed through
        // a cell of zero length.
        if (nextX < nextZ) {
            cx += stepX;
            nextX += perX;
        } else {
            cz += stepZ;
            nextZ += perZ;
        }
        if (cx < 0 || cx > n - 2 || cz < 0 || cz > n - 2)
            return std::nullopt;
        cellEnter = cellLeave;
    }
}

}  // namespace stripes
