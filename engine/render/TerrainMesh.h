#pragma once
// The drawn ground of a height field: the same grid the terrain collides with (thinned to at
// most kMaxSide vertices a side, so a big field stays cheap), with smooth normals, grass
// colours that turn to rock on steep slopes, and uvs that repeat every kTileMetres.
#include "engine/physics/Terrain.h"
#include "engine/render/Mesh.h"

namespace stripes {

constexpr int kTerrainMaxSide = 257;
constexpr float kTerrainTileMetres = 4.f;

// Positions relative to the terrain's origin (its object's position).
Mesh terrainMesh(const Terrain& terrain);

}  // namespace stripes
