#pragma once
// The drawn ground of a height field: the same grid the terrain collides with (thinned to at
// most kMaxSide vertices a side, so a big field stays cheap), with smooth normals, grass
// colours that turn to rock on steep slopes, and uvs that repeat every kTileMetres.
#include <vector>

#include "engine/physics/Terrain.h"
#include "engine/render/Mesh.h"

namespace stripes {

constexpr int kTerrainMaxSide = 257;
constexpr float kTerrainTileMetres = 4.f;
// The ground is drawn in square pieces of this many cells a side, so that a view culls what
// lies behind it or outside it (a software GPU shades every vertex it is given).
constexpr int kTerrainChunkCells = 32;

// From kTerrainCoarseFrom metres on (the eye to a piece's middle), where the fog begins, a
// piece is drawn from every kTerrainCoarseStep-th vertex a side: a quarter of its triangles,
// with no change a player sees. Every fourth vertex flattens far hills' outlines there.
constexpr int kTerrainCoarseStep = 2;
constexpr float kTerrainCoarseFrom = 60.f;

// Positions relative to the terrain's origin (its object's position).
Mesh terrainMesh(const Terrain& terrain);

// A piece of the ground, and a coarser one for afar: the same vertices thinned inside, but
// every one along its edges, so that pieces of either kind meet without a crack. The coarse
// one is empty for a piece too narrow to thin.
struct TerrainPiece {
    Mesh full;
    Mesh coarse;
};
// The ground cut into pieces of at most kTerrainChunkCells cells a side, in rows along +z (so
// a ground can be made a row at a time); pieces meeting on an edge share its vertices' places.
// No rows for a broken field.
int terrainChunkRows(const Terrain& terrain);
std::vector<TerrainPiece> terrainChunkRow(const Terrain& terrain, int row);

}  // namespace stripes
