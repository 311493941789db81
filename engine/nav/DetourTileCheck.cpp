/*
 * Checks mesh parameters and raw tile bytes before Detour gets them, and describes the first
 * problem found, or returns an empty string. The order of the checks in tileProblem matters: the
 * counts are bounded before layoutOf multiplies them, and the layout must match the size before
 * partOf copies anything out of the tile. Only then are the indices inside each part compared with
 * the counts. The tile is only read, never changed.
 */
#include "engine/nav/DetourTileCheck.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include <recastnavigation/DetourNavMesh.h>

#include "engine/core/Math.h"

namespace stripes {
namespace {

// Far above any mesh we bake, far below where Detour's sizes and references overflow.
constexpr int kMaxTiles = 1 << 14;
constexpr int kMaxPolygons = 1 << 22;
// Also keeps the int products in tileProblem from overflowing: 4 * 1048576 is 4194304.
constexpr int kMaxCount = 1 << 20;

bool finite(const float* values, std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        if (!isSaneNumber(values[i]))
            return false;
    }
    return true;
}

// Rounds up to a multiple of 4: 5 becomes 8, and 8 stays 8.
std::int64_t align4(std::int64_t n) {
    return (n + 3) & ~std::int64_t(3);
}

// Where each part of a tile starts, as Detour lays them out after the header.
struct Layout {
    std::int64_t verts, polys, links, detailMeshes, detailVerts, detailTris, bvTree, offMesh, end;
};

// Each part starts where the one before it ends, rounded up, so the order here must be Detour's
// own. Ten vertices, for example, put the polygons 10 * 3 * 4 = 120 bytes after the vertices. The
// sums are in 64 bits so that large counts cannot wrap. The links only take up room: Detour fills
// them in when the tile is added.
Layout layoutOf(const dtMeshHeader& h) {
    Layout l;
    l.verts = align4(sizeof(dtMeshHeader));
    l.polys = l.verts + align4(std::int64_t(sizeof(float)) * 3 * h.vertCount);
    l.links = l.polys + align4(std::int64_t(sizeof(dtPoly)) * h.polyCount);
    l.detailMeshes = l.links + align4(std::int64_t(sizeof(dtLink)) * h.maxLinkCount);
    l.detailVerts = l.detailMeshes + align4(std::int64_t(sizeof(dtPolyDetail)) * h.detailMeshCount);
    l.detailTris = l.detailVerts + align4(std::int64_t(sizeof(float)) * 3 * h.detailVertCount);
    l.bvTree = l.detailTris + align4(std::int64_t(4) * h.detailTriCount);
    l.offMesh = l.bvTree + align4(std::int64_t(sizeof(dtBVNode)) * h.bvNodeCount);
    l.end = l.offMesh + align4(std::int64_t(sizeof(dtOffMeshConnection)) * h.offMeshConCount);
    return l;
}

// Copies instead of casting the pointer, as the bytes need not be aligned for T. The caller must
// have checked that `count` is not negative and that the part lies within the data.
template <class T>
std::vector<T> partOf(const unsigned char* data, std::int64_t at, int count) {
    std::vector<T> out(static_cast<size_t>(count));
    if (count > 0)
        std::memcpy(out.data(), data + at, sizeof(T) * size_t(count));
    return out;
}

std::string countsProblem(const dtMeshHeader& h, const dtNavMeshParams& params) {
    for (int count : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount,
                      h.detailVertCount, h.detailTriCount, h.bvNodeCount, h.offMeshConCount}) {
        // A negative count would turn into a huge size in partOf.
        if (count < 0 || count > kMaxCount)
            return "a count is out of range";
    }
    // Polygons name their vertices with 16-bit indices, hence the limit of 0xffff.
    if (h.polyCount > params.maxPolys || h.vertCount > 0xffff)
        return "more polygons or vertices than the mesh allows";
    // Ground polygons come first and off-mesh ones start at offMeshBase. With 10 polygons and a
    // base of 8, at most 2 connections fit.
    if (h.offMeshBase < 0 || h.offMeshBase > h.polyCount ||
        h.offMeshConCount > h.polyCount - h.offMeshBase) {
        return "the off-mesh connections do not fit the polygons";
    }
    // Detour finds a ground polygon's detail mesh by the polygon's own index, so there must be one
    // for each.
    if (h.detailMeshCount < h.offMeshBase)
        return "a walkable polygon has no detail mesh";
    const float header[] = {h.walkableHeight, h.walkableRadius, h.walkableClimb, h.bmin[0],
                            h.bmin[1],        h.bmin[2],        h.bmax[0],       h.bmax[1],
                            h.bmax[2],        h.bvQuantFactor};
    if (!finite(header, std::size(header)))
        return "a bound is not a finite number";
    return {};
}

std::string polygonsProblem(const dtMeshHeader& h, const std::vector<dtPoly>& polys) {
    for (int i = 0; i < h.polyCount; ++i) {
        const dtPoly& p = polys[size_t(i)];
        const bool offMesh = p.getType() == DT_POLYTYPE_OFFMESH_CONNECTION;
        // The kind must agree with the position: ground before offMeshBase, off-mesh from there
        // on.
        if (p.getType() > DT_POLYTYPE_OFFMESH_CONNECTION || offMesh != (i >= h.offMeshBase))
            return "polygon " + std::to_string(i) + " is of the wrong kind";
        // This must come before the loop below, as DT_VERTS_PER_POLYGON is also the length of the
        // arrays it reads.
        if (offMesh ? p.vertCount != 2 : (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON))
            return "polygon " + std::to_string(i) + " has a wrong number of corners";
        for (int j = 0; j < p.vertCount; ++j) {
            if (p.verts[j] >= h.vertCount)
                return "polygon " + std::to_string(i) + " names a vertex that does not exist";
            const unsigned short n = p.neis[j];
            // A neighbour is stored as its index plus 1, with 0 for none, so with 10 polygons the
            // value 10 is valid and means polygon 9. With DT_EXT_LINK set the value describes a
            // tile border and is no index.
            if (!(n & DT_EXT_LINK) && n > h.polyCount)
                return "polygon " + std::to_string(i) + " names a neighbour that does not exist";
        }
    }
    return {};
}

std::string detailProblem(const dtMeshHeader& h, const std::vector<dtPoly>& polys,
                          const std::vector<dtPolyDetail>& details,
                          const std::vector<unsigned char>& tris) {
    for (int i = 0; i < h.detailMeshCount; ++i) {
        const dtPolyDetail& d = details[size_t(i)];
        // The bases are 32-bit unsigned numbers: without widening, a base of 4294967295 plus 2
        // would wrap to 1 and pass.
        if (std::int64_t(d.vertBase) + d.vertCount > h.detailVertCount ||
            std::int64_t(d.triBase) + d.triCount > h.detailTriCount) {
            return "detail mesh " + std::to_string(i) + " reaches beyond its tile";
        }
        // Triangle indices count the polygon's corners first and then the detail mesh's own
        // vertices: with 5 corners and 2 extra vertices, 0 to 6 are valid.
        const int corners = i < h.polyCount ? polys[size_t(i)].vertCount : 0;
        bool hasEdge = false;
        for (unsigned t = d.triBase; t < d.triBase + d.triCount; ++t) {
            const unsigned char* tri = &tris[4 * t];
            for (int k = 0; k < 3; ++k) {
                if (tri[k] >= corners + d.vertCount)
                    return "detail mesh " + std::to_string(i) + " names a vertex it lacks";
            }
            // A triangle whose three indices are all the same is a point and has no edge.
            hasEdge = hasEdge || tri[0] != tri[1] || tri[1] != tri[2];
        }
        // Detour takes the nearest point of a ground polygon from its detail edges, and reads
        // through a null pointer when there is none.
        if (i < h.offMeshBase && !hasEdge)
            return "detail mesh " + std::to_string(i) + " has no edge";
    }
    return {};
}

std::string treeProblem(const dtMeshHeader& h, const std::vector<dtBVNode>& nodes) {
    for (int i = 0; i < h.bvNodeCount; ++i) {
        const int index = nodes[size_t(i)].i;
        // A node holds a polygon index, or, when negative, how many nodes to skip. A skip may land
        // just past the last node: of 7 nodes, node 4 may hold -3. INT_MIN is ruled out first
        // because negating it overflows.
        const bool fits =
            index >= 0 ? index < h.polyCount : index != INT_MIN && -index <= h.bvNodeCount - i;
        if (!fits)
            return "search tree node " + std::to_string(i) + " points outside its tile";
    }
    return {};
}

std::string offMeshProblem(const dtMeshHeader& h, const std::vector<dtOffMeshConnection>& cons) {
    for (int i = 0; i < h.offMeshConCount; ++i) {
        const dtOffMeshConnection& c = cons[size_t(i)];
        // `pos` holds both end points, three numbers each, hence the 6.
        if (c.poly < h.offMeshBase || c.poly >= h.polyCount || !finite(c.pos, 6) ||
            !finite(&c.rad, 1)) {
            return "off-mesh connection " + std::to_string(i) + " is not valid";
        }
    }
    return {};
}

}  // namespace

std::string meshParamsProblem(const dtNavMeshParams& p) {
    const float numbers[] = {p.orig[0], p.orig[1], p.orig[2], p.tileWidth, p.tileHeight};
    // Detour divides by the tile's width and height to find the tile at a position, so zero is
    // refused too.
    if (!finite(numbers, std::size(numbers)) || !(p.tileWidth > 0.f) || !(p.tileHeight > 0.f))
        return "the mesh parameters are not valid";
    if (p.maxTiles < 1 || p.maxTiles > kMaxTiles || p.maxPolys < 1 || p.maxPolys > kMaxPolygons)
        return "the mesh parameters are not valid";
    return {};
}

std::string tileProblem(const unsigned char* data, int size, const dtNavMeshParams& params) {
    dtMeshHeader h;
    // The cast keeps the comparison signed, so a negative size is refused as well.
    if (size < int(sizeof(h)))
        return "a tile is cut short";
    std::memcpy(&h, data, sizeof(h));
    if (h.magic != DT_NAVMESH_MAGIC)
        return "a tile is not Detour data";
    if (h.version != DT_NAVMESH_VERSION)
        return "its tiles are of another Detour version";
    if (auto problem = countsProblem(h, params); !problem.empty())
        return "a tile is damaged: " + problem;
    const Layout at = layoutOf(h);
    // Once this holds, every part that layoutOf places lies within the data, which the partOf
    // calls below rely on.
    if (at.end != size)
        return "a tile is damaged: its counts do not match its size";

    std::string problem;
    const auto polys = partOf<dtPoly>(data, at.polys, h.polyCount);
    const auto verts = partOf<float>(data, at.verts, 3 * h.vertCount);
    const auto detailVerts = partOf<float>(data, at.detailVerts, 3 * h.detailVertCount);
    if (!finite(verts.data(), std::int64_t(verts.size())) ||
        !finite(detailVerts.data(), std::int64_t(detailVerts.size()))) {
        problem = "a vertex is not a finite number";
    }
    // Each check runs only if those before it found nothing, so the first problem is the one
    // reported.
    if (problem.empty())
        problem = polygonsProblem(h, polys);
    if (problem.empty()) {
        problem =
            detailProblem(h, polys, partOf<dtPolyDetail>(data, at.detailMeshes, h.detailMeshCount),
                          partOf<unsigned char>(data, at.detailTris, 4 * h.detailTriCount));
    }
    if (problem.empty())
        problem = treeProblem(h, partOf<dtBVNode>(data, at.bvTree, h.bvNodeCount));
    if (problem.empty())
        problem =
            offMeshProblem(h, partOf<dtOffMeshConnection>(data, at.offMesh, h.offMeshConCount));
    return problem.empty() ? problem : "a tile is damaged: " + problem;
}

}  // namespace stripes
