#pragma once
// The navigation module: holds the loaded navigation mesh, plans agents' paths and moves
// every agent along its path in the late part of the frame, by game time (so paused agents
// stand still).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/nav/NavMesh.h"

namespace stripes {

class NavAgent;
class World;

class NavigationSystem : public System {
  public:
    explicit NavigationSystem(World& world);
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    // Replaces the mesh; every agent loses its path (its polygons belong to the old mesh).
    void setMesh(NavMesh mesh);
    void clearMesh();
    bool hasMesh() const { return detour_ != nullptr; }
    const NavMesh& mesh() const { return mesh_; }

    // What becomes of a scene's asset that is stale, damaged, or missing where agents need it.
    enum class BadAsset {
        Refuse,  // a SceneError naming the file
        // A warning, and the mesh baked from the scene file instead (a moment's work for a
        // level); when that fails too, another warning and no mesh.
        Bake,
    };
    // The mesh of a scene: assets/nav/<scene>.navmesh, checked against
    // assets/scenes/<scene>.json. A scene without an asset and without agents has no mesh. A
    // reload of the scene, with both files as they were, keeps the mesh, a baked one too.
    void useSceneMesh(const std::filesystem::path& assetsRoot, const std::string& sceneName,
                      BadAsset bad = BadAsset::Refuse);

    // The corners of the walkable path between two points, the start left out; empty when
    // there is no mesh or no path. For players driven by scripts.
    std::vector<Vec3> findPath(const Vec3& from, const Vec3& to) const;

    void lateFrame(World& world) override;

  private:
    struct Route {
        std::uint64_t startPolygon = 0, endPolygon = 0;
        Vec3 start{0.f}, end{0.f};
        std::vector<Vec3> corners;
        bool cutShort = false;
    };
    bool route(const Vec3& from, const Vec3& to, Route& out) const;
    friend class NavAgent;
    bool plan(NavAgent& agent, const Vec3& destination);
    bool locate(const Vec3& point, std::uint64_t& polygon, Vec3& onMesh) const;
    void move(NavAgent& agent, float dt);
    void step(NavAgent& agent, float distance, float dt);
    void turn(NavAgent& agent, const Vec3& moved, float dt);
    void arrive(NavAgent& agent);
    void forgetAllPaths();
    bool sceneHasAgents() const;
    void bakeScene(const std::filesystem::path& assetsRoot, const std::filesystem::path& sceneFile,
                   const std::string& sceneText);

    struct Detour;  // the query object and its scratch buffers, alive while there is a mesh
    World& world_;
    NavMesh mesh_;
    std::unique_ptr<Detour> detour_;
    std::vector<Ref<NavAgent>> agents_;  // every agent that was given a path
    // The files the mesh came from, when it came from a scene (no bytes: the asset was
    // missing).
    struct SceneFiles {
        std::filesystem::path asset;
        std::optional<std::string> meshBytes;
        std::string sceneText;
    };
    SceneFiles loadedFrom_;
};

}  // namespace stripes
