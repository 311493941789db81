#pragma once
// A baked navigation mesh: Detour tiles plus our own header (magic, version, the content hash
// of the scene file it was baked from, and a checksum), so that a damaged asset or one older
// than its scene is a clear load error instead of agents walking on stale ground.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nav/NavBakeSettings.h"
#include "engine/nav/NavGeometry.h"

class dtNavMesh;
struct dtNavMeshParams;

namespace stripes {

struct DetourTile;

class NavMesh {
  public:
    NavMesh();
    ~NavMesh();
    NavMesh(NavMesh&&) noexcept;
    NavMesh& operator=(NavMesh&&) noexcept;

    // Runs Recast over the geometry. std::invalid_argument for geometry without walkable
    // ground or with indices out of range.
    static NavMesh bake(const NavGeometry& geometry, const NavBakeSettings& settings = {});

    // Reads an asset; a missing, damaged or foreign file is a SceneError naming the file.
    static NavMesh load(const std::string& path);
    // As load(), and also a SceneError when the asset was baked from another version of the
    // scene file.
    static NavMesh loadForScene(const std::string& path, const std::string& sceneFileText);
    // As loadForScene(), from the asset's bytes as already read from `path` (which names it in
    // errors).
    static NavMesh fromBytesForScene(const std::string& path, const std::string& bytes,
                                     const std::string& sceneFileText);
    // Writes the asset (a baked, non-empty mesh); std::runtime_error when the file cannot be
    // written.
    void save(const std::string& path) const;

    // Records which scene file text the mesh was baked from.
    void setScene(const std::string& sceneFileText) { sceneHash_ = hashText(sceneFileText); }
    bool matchesScene(const std::string& sceneFileText) const {
        return sceneHash_ == hashText(sceneFileText);
    }
    std::uint64_t sceneHash() const { return sceneHash_; }
    static std::uint64_t hashText(std::string_view text);

    bool empty() const;
    int polygonCount() const;
    dtNavMesh* detour() const { return mesh_.get(); }

  private:
    // The asset from its bytes; `path` names it in errors.
    static NavMesh fromBytes(const std::string& path, const std::string& bytes);
    // std::runtime_error when Detour refuses the tiles.
    static NavMesh fromTiles(const dtNavMeshParams& params, std::vector<DetourTile>& tiles);

    struct Free {
        void operator()(dtNavMesh* mesh) const;
    };
    std::unique_ptr<dtNavMesh, Free> mesh_;
    std::uint64_t sceneHash_ = 0;
};

}  // namespace stripes
