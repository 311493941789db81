#pragma once
// The Recast pipeline behind NavMesh::bake: the ground is cut into square tiles, each voxelised,
// cleared around obstacles and turned into Detour polygons.
#include <vector>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/Recast.h>

#include "engine/nav/DetourTile.h"
#include "engine/nav/NavBakeSettings.h"
#include "engine/nav/NavGeometry.h"

namespace stripes {

class NavMeshBaker {
  public:
    NavMeshBaker(const NavGeometry& geometry, const NavBakeSettings& settings);

    const dtNavMeshParams& meshParams() const { return params_; }
    // Every tile that has walkable ground.
    std::vector<DetourTile> bakeTiles();

  private:
    void checkGeometry() const;
    void markWalkableTriangles();
    bool bakeTile(int tx, int tz, DetourTile& out);
    void cutObstacles(rcCompactHeightfield& chf);

    const NavGeometry& geometry_;
    NavBakeSettings settings_;
    rcContext context_{false};
    rcConfig config_{};
    dtNavMeshParams params_{};
    int tilesX_ = 0, tilesZ_ = 0;
    std::vector<unsigned char> areas_;
};

}  // namespace stripes
