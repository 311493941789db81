/*
 * Runs the Recast pipeline tile by tile. The constructor validates the input, marks the triangles
 * that are flat enough and derives the grid and the Detour parameters; bakeTiles then builds each
 * tile from that shared state, which it does not change apart from using the common context.
 * Within a tile the data goes from voxels to a compact height field, regions, contours, polygons
 * and finally Detour's own format. Neighbouring tiles overlap by a border, so that they agree
 * along their common edge.
 */
#include "engine/nav/NavMeshBaker.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMeshBuilder.h>

namespace stripes {
namespace {

// Polygon flag of walkable ground; Detour's default query filter lets any non-zero flag pass.
constexpr unsigned short kWalkableFlag = 1;

// Makes a Recast free function the deleter of a unique_ptr, so a step that throws halfway through
// a tile leaks none of the earlier stages.
template <class T, void (*F)(T*)>
struct RecastFree {
    void operator()(T* p) const { F(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastFree<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield,
                    RecastFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastFree<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastFree<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail =
    std::unique_ptr<rcPolyMeshDetail, RecastFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// The step text completes the sentence "navigation bake failed while ...", so callers pass a
// phrase such as "building regions".
void require(bool ok, const char* step) {
    if (!ok)
        throw std::runtime_error(std::string("navigation bake failed while ") + step);
}

// Twice the signed area of the triangle o, a, b: positive when the turn from a to b around o is
// counter-clockwise, zero when the three points lie on one line.
float cross2(const Vec2& o, const Vec2& a, const Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Andrew's monotone chain; the hull of a handful of points.
std::vector<Vec2> convexHull(std::vector<Vec2> points) {
    std::sort(points.begin(), points.end(),
              [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vec2> hull(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        // Dropping the middle point on <= 0 also removes collinear and repeated points, so the
        // hull keeps only true corners.
        while (k >= 2 && cross2(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // The second pass runs back from the point before the last; `lower` stops it from popping
    // points that belong to the finished first chain.
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross2(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // The second pass ends on the point where the first began, so the last entry is a duplicate
    // and is cut off.
    hull.resize(k - 1);
    return hull;
}

}  // namespace

// The settings are copied but the geometry is only referenced, so it must outlive the baker. The
// checks come first because the bounds below read vertices[0], and valid indices prove that there
// is at least one vertex.
NavMeshBaker::NavMeshBaker(const NavGeometry& geometry, const NavBakeSettings& settings)
    : geometry_(geometry), settings_(settings) {
    checkGeometry();
    markWalkableTriangles();

    Vec3 lo = geometry_.vertices[0], hi = lo;
    for (const Vec3& v : geometry_.vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    rcConfig& c = config_;
    c.cs = settings_.cellSize;
    c.ch = settings_.cellHeight;
    c.walkableSlopeAngle = settings_.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the voxel agent is never smaller or
    // more able than the real one. The defaults give 2.0 / 0.2 = 10 cells of height, 0.4 / 0.2 = 2
    // of climb and 0.5 / 0.3 rounded up to 2 of radius.
    c.walkableHeight = int(std::ceil(settings_.agentHeight / c.ch));
    c.walkableClimb = int(std::floor(settings_.agentMaxClimb / c.ch));
    c.walkableRadius = int(std::ceil(settings_.agentRadius / c.cs));
    c.maxEdgeLen = int(settings_.edgeMaxLength / c.cs);
    c.maxSimplificationError = settings_.edgeMaxError;
    c.minRegionArea = int(rcSqr(settings_.regionMinSize));
    c.mergeRegionArea = int(rcSqr(settings_.regionMergeSize));
    c.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    c.tileSize = settings_.tileSize;
    c.borderSize = c.walkableRadius + 3;  // so that tiles erode and join like one mesh
    // With the default settings the border is 2 + 3 = 5 cells, so a tile of 128 cells is voxelised
    // on a grid of 138 by 138.
    c.width = c.height = c.tileSize + 2 * c.borderSize;
    c.detailSampleDist =
        settings_.detailSampleDistance < 0.9f ? 0.f : c.cs * settings_.detailSampleDistance;
    c.detailSampleMaxError = c.ch * settings_.detailSampleMaxError;
    rcVcopy(c.bmin, &lo.x);
    rcVcopy(c.bmax, &hi.x);

    int cellsX = 0, cellsZ = 0;
    rcCalcGridSize(c.bmin, c.bmax, c.cs, &cellsX, &cellsZ);
    // Rounds up so that a partly filled last tile is kept: 300 cells at 128 per tile give 427 /
    // 128 = 3 tiles.
    tilesX_ = (cellsX + c.tileSize - 1) / c.tileSize;
    tilesZ_ = (cellsZ + c.tileSize - 1) / c.tileSize;
    // Polygon references are 32 bits: tile and polygon indices share 22 of them.
    const int tileBits = int(dtIlog2(dtNextPow2(unsigned(tilesX_ * tilesZ_))));
    // For example, 5 x 3 = 15 tiles round up to 16, which takes 4 bits and leaves 18 for 262144
    // polygons per tile. At the limit of 14 bits, 256 polygons per tile remain.
    if (tileBits > 14)
        throw std::invalid_argument("the ground needs too many tiles; raise tileSize");
    // Tile (0, 0) starts at the lower corner of the geometry; bakeTile places its tiles from the
    // same origin, and the two must agree.
    rcVcopy(params_.orig, c.bmin);
    params_.tileWidth = params_.tileHeight = float(c.tileSize) * c.cs;
    params_.maxTiles = 1 << tileBits;
    params_.maxPolys = 1 << (22 - tileBits);
}

void NavMeshBaker::checkGeometry() const {
    const NavBakeSettings& s = settings_;
    // The sizes are tested as !(x > 0) so that NaN is refused as well.
    if (!(s.cellSize > 0.f) || !(s.cellHeight > 0.f) || s.tileSize < 16 ||
        s.agentHeight < 3.f * s.cellHeight || s.agentRadius < 0.f || s.agentMaxClimb < 0.f) {
        throw std::invalid_argument("navigation bake settings out of range");
    }
    const auto& idx = geometry_.indices;
    if (idx.empty() || idx.size() % 3 != 0) {
        throw std::invalid_argument("navigation geometry needs whole triangles");
    }
    const int n = int(geometry_.vertices.size());
    if (std::any_of(idx.begin(), idx.end(), [n](int i) { return i < 0 || i >= n; })) {
        throw std::invalid_argument("navigation geometry has a triangle index out of range");
    }
}

// Ground no steeper than the slope limit is walkable, whichever way its triangles wind.
void NavMeshBaker::markWalkableTriangles() {
    // The y part of a unit normal is the cosine of the slope. With a limit of 45 degrees it must
    // reach about 0.707: a slope of 30 degrees has 0.866 and passes, one of 60 degrees has 0.5 and
    // does not.
    const float minUp = std::cos(glm::radians(settings_.agentMaxSlope));
    const auto& v = geometry_.vertices;
    const auto& idx = geometry_.indices;
    areas_.assign(idx.size() / 3, RC_NULL_AREA);
    bool any = false;
    for (size_t t = 0; t < areas_.size(); ++t) {
        const Vec3& a = v[idx[3 * t]];
        const Vec3 n = glm::cross(v[idx[3 * t + 1]] - a, v[idx[3 * t + 2]] - a);
        const float len = glm::length(n);
        // The length test skips triangles without area, which have no normal and would divide by
        // zero; abs makes the winding irrelevant.
        if (len > 0.f && std::abs(n.y) / len >= minUp) {
            areas_[t] = RC_WALKABLE_AREA;
            any = true;
        }
    }
    if (!any)
        throw std::invalid_argument("navigation geometry has no walkable ground");
}

std::vector<DetourTile> NavMeshBaker::bakeTiles() {
    std::vector<DetourTile> tiles;
    for (int tz = 0; tz < tilesZ_; ++tz) {
        for (int tx = 0; tx < tilesX_; ++tx) {
            DetourTile tile;
            if (bakeTile(tx, tz, tile))
                tiles.push_back(std::move(tile));
        }
    }
    return tiles;
}

// Returns false for a tile that ends up without contours or polygons, which is normal at the edge
// of the ground; a step that fails throws instead. `out` is filled only on success.
bool NavMeshBaker::bakeTile(int tx, int tz, DetourTile& out) {
    rcConfig c = config_;
    const float tileWorld = float(c.tileSize) * c.cs;
    const float border = float(c.borderSize) * c.cs;
    // Only x and z are narrowed to the tile and its border; the vertical range stays that of the
    // whole geometry, so heights are quantised alike in all tiles.
    c.bmin[0] = config_.bmin[0] + float(tx) * tileWorld - border;
    c.bmin[2] = config_.bmin[2] + float(tz) * tileWorld - border;
    c.bmax[0] = config_.bmin[0] + float(tx + 1) * tileWorld + border;
    c.bmax[2] = config_.bmin[2] + float(tz + 1) * tileWorld + border;
    rcContext* ctx = &context_;

    Heightfield hf(rcAllocHeightfield());
    require(hf && rcCreateHeightfield(ctx, *hf, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch),
            "making the height field");
    require(rcRasterizeTriangles(ctx, &geometry_.vertices[0].x, int(geometry_.vertices.size()),
                                 geometry_.indices.data(), areas_.data(), int(areas_.size()), *hf,
                                 c.walkableClimb),
            "voxelising the ground");
    // These filters work on the solid spans and must run before compaction: the first keeps low
    // steps walkable, the second removes ledges, the third removes ground without enough headroom.
    rcFilterLowHangingWalkableObstacles(ctx, c.walkableClimb, *hf);
    rcFilterLedgeSpans(ctx, c.walkableHeight, c.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(ctx, c.walkableHeight, *hf);

    CompactHeightfield chf(rcAllocCompactHeightfield());
    require(chf && rcBuildCompactHeightfield(ctx, c.walkableHeight, c.walkableClimb, *hf, *chf),
            "compacting the height field");
    hf.reset();
    require(rcErodeWalkableArea(ctx, c.walkableRadius, *chf), "eroding the walkable area");
    // Comes after the erosion because the footprints are already widened by the agent radius;
    // eroding afterwards would widen them a second time. It must precede the regions, which are
    // built from the remaining area.
    cutObstacles(*chf);
    require(rcBuildDistanceField(ctx, *chf), "building the distance field");
    require(rcBuildRegions(ctx, *chf, c.borderSize, c.minRegionArea, c.mergeRegionArea),
            "building regions");

    ContourSet contours(rcAllocContourSet());
    require(
        contours && rcBuildContours(ctx, *chf, c.maxSimplificationError, c.maxEdgeLen, *contours),
        "tracing contours");
    if (contours->nconts == 0)
        return false;
    PolyMesh poly(rcAllocPolyMesh());
    require(poly && rcBuildPolyMesh(ctx, *contours, c.maxVertsPerPoly, *poly), "building polygons");
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    require(detail && rcBuildPolyMeshDetail(ctx, *poly, *chf, c.detailSampleDist,
                                            c.detailSampleMaxError, *detail),
            "building the height detail");
    if (poly->npolys == 0)
        return false;
    // Detour indexes the vertices of a tile with 16 bits; the test here gives a message that says
    // which setting to change.
    if (poly->nverts >= 0xffff) {
        throw std::invalid_argument("a navigation tile has too many vertices; lower tileSize");
    }
    for (int i = 0; i < poly->npolys; ++i) {
        // A polygon with flag 0 is passed over by the default query filter.
        poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    }

    dtNavMeshCreateParams p;
    std::memset(&p, 0, sizeof(p));
    p.verts = poly->verts;
    p.vertCount = poly->nverts;
    p.polys = poly->polys;
    p.polyAreas = poly->areas;
    p.polyFlags = poly->flags;
    p.polyCount = poly->npolys;
    p.nvp = poly->nvp;
    p.detailMeshes = detail->meshes;
    p.detailVerts = detail->verts;
    p.detailVertsCount = detail->nverts;
    p.detailTris = detail->tris;
    p.detailTriCount = detail->ntris;
    p.walkableHeight = settings_.agentHeight;
    p.walkableRadius = settings_.agentRadius;
    p.walkableClimb = settings_.agentMaxClimb;
    p.tileX = tx;
    // Detour's tile y is the second horizontal axis, which is z here.
    p.tileY = tz;
    rcVcopy(p.bmin, poly->bmin);
    rcVcopy(p.bmax, poly->bmax);
    p.cs = c.cs;
    p.ch = c.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    require(dtCreateNavMeshData(&p, &data, &out.size), "writing the Detour tile");
    // The block was allocated by Detour, and `out` owns it from here until the mesh takes it over.
    out.data.reset(data);
    return true;
}

// An obstacle's footprint, widened by the agent radius, is taken out of the ground wherever
// an agent standing there would reach into the box.
void NavMeshBaker::cutObstacles(rcCompactHeightfield& chf) {
    // An octagon around the circle of the agent radius, widened by how far simplifying the
    // outlines may cut back into the cleared ring.
    const float clearance = settings_.agentRadius + settings_.edgeMaxError * settings_.cellSize;
    // Dividing by cos(22.5 degrees) puts the sides of the octagon, not its corners, at the
    // clearance. The defaults give 0.5 + 1.3 * 0.3 = 0.89, and 0.89 / 0.924 is a reach of about
    // 0.96.
    const float reach = clearance / std::cos(glm::pi<float>() / 8.f);
    for (const NavObstacle& ob : geometry_.obstacles) {
        std::vector<Vec2> points;
        float bottom = INFINITY, top = -INFINITY;
        for (int corner = 0; corner < 8; ++corner) {
            // The three low bits of `corner` choose the signs: corner 5 is binary 101, hence +x,
            // -y, +z.
            const Vec3 local((corner & 1 ? 1.f : -1.f) * ob.halfExtents.x,
                             (corner & 2 ? 1.f : -1.f) * ob.halfExtents.y,
                             (corner & 4 ? 1.f : -1.f) * ob.halfExtents.z);
            const Vec3 p = ob.center + ob.rotation * local;
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
            for (int k = 0; k < 8; ++k) {
                const float a = glm::pi<float>() / 4.f * float(k);
                points.emplace_back(p.x + reach * std::cos(a), p.z + reach * std::sin(a));
            }
        }
        std::vector<float> verts;
        // One hull around the octagons of all eight corners, seen from above, also covers a box
        // that is tilted.
        for (const Vec2& h : convexHull(points))
            verts.insert(verts.end(), {h.x, 0.f, h.y});
        // The range starts one agent height below the box, since a head would touch it from there:
        // under a box whose bottom is at 3, ground at 1.5 is cut for an agent of 2, while ground
        // at 0.5 stays.
        rcMarkConvexPolyArea(&context_, verts.data(), int(verts.size() / 3),
                             bottom - settings_.agentHeight, top, RC_NULL_AREA, chf);
    }
}

}  // namespace stripes
