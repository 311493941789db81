/*
 * Plans agents' paths with Detour and walks the agents along them. A mesh arrives through setMesh,
 * either from the scene's asset or baked on the spot, and gets a query object of its own. route
 * searches a path, plan stores it in the agent, and lateFrame then moves each agent by one step
 * per frame, planning again when the object was displaced or the search had stopped early. The
 * query and its buffers are shared by these calls, even the const ones, so searches must not
 * overlap.
 */
#include "engine/nav/NavigationSystem.h"

#include <algorithm>
#include <cmath>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/core/Assets.h"
#include "engine/core/JsonFile.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/SceneGeometry.h"

namespace stripes {
namespace {

// A search wide enough to cross a whole level in one go.
constexpr int kSearchNodes = 16384;
// Longer paths are cut off here and continued by arrive once the agent gets to the end of the
// first part.
constexpr int kMaxPathPolygons = 2048;
constexpr int kMaxVisited = 16;
// How far from a point the mesh is looked for (half extents of the search box).
const Vec3 kLocateExtents(2.f, 4.f, 2.f);
// An object further than this from where its agent put it was moved by someone else.
constexpr float kMovedAway = 1e-3f;
constexpr float kArrived = 1e-4f;

// Leaves height out, so a move from (0, 0, 0) to (3, 5, 4) counts as 5; speeds and remaining
// lengths are measured in this way.
float groundDistance(const Vec3& a, const Vec3& b) {
    return std::hypot(b.x - a.x, b.z - a.z);
}

}  // namespace

// The query with its filter and two scratch buffers, allocated once and overwritten by each route.
struct NavigationSystem::Detour {
    struct FreeQuery {
        void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
    };
    std::unique_ptr<dtNavMeshQuery, FreeQuery> query{dtAllocNavMeshQuery()};
    dtQueryFilter filter;
    std::vector<dtPolyRef> path = std::vector<dtPolyRef>(kMaxPathPolygons);
    std::vector<Vec3> corners = std::vector<Vec3>(kMaxPathPolygons + 1);
};

NavigationSystem::NavigationSystem(World& world) : world_(world) {
    world_.addSystem(*this, SystemOrder::Agents);
    world_.provide<NavigationSystem>(*this);
}

NavigationSystem::~NavigationSystem() {
    // Agents may outlive the system, so their pointers back to it are cleared.
    for (auto& agent : agents_) {
        if (agent)
            agent->trackedBy_ = nullptr;
    }
    world_.removeSystem(*this);
    world_.withdraw<NavigationSystem>(*this);
}

// The order matters: paths hold polygon references into the old mesh, and the old query points at
// it, so both go before the mesh is replaced. An empty mesh leaves detour_ null, which switches
// path finding and movement off.
void NavigationSystem::setMesh(NavMesh mesh) {
    forgetAllPaths();
    loadedFrom_ = {};
    detour_.reset();
    mesh_ = std::move(mesh);
    if (mesh_.empty())
        return;
    auto detour = std::make_unique<Detour>();
    if (!detour->query || dtStatusFailed(detour->query->init(mesh_.detour(), kSearchNodes))) {
        throw std::bad_alloc();
    }
    detour_ = std::move(detour);
}

void NavigationSystem::clearMesh() {
    setMesh(NavMesh());
}

void NavigationSystem::useSceneMesh(const std::filesystem::path& assetsRoot,
                                    const std::string& sceneName, BadAsset bad) {
    const std::filesystem::path asset =
        Assets::file(assetsRoot / "nav", sceneName, ".navmesh", "scene");
    const std::filesystem::path sceneFile =
        Assets::file(assetsRoot / "scenes", sceneName, ".json", "scene");
    // meshBytes stays empty when there is no asset file, which is told apart from a file that was
    // read.
    SceneFiles files{asset, std::nullopt, {}};
    try {
        if (std::filesystem::exists(asset)) {
            files.meshBytes = readDataFile(asset);
        } else if (!sceneHasAgents()) {
            clearMesh();
            return;
        }
        files.sceneText = readDataFile(sceneFile);
        // With identical inputs the present mesh stays and only the paths are dropped. A missing
        // asset equals a missing asset here, so a mesh baked at run time is also reused while the
        // scene text is unchanged; this is why the test stands before the error for a missing
        // file.
        if (hasMesh() && files.asset == loadedFrom_.asset &&
            files.meshBytes == loadedFrom_.meshBytes && files.sceneText == loadedFrom_.sceneText) {
            forgetAllPaths();
            return;
        }
        if (!files.meshBytes) {
            throw SceneError(asset.string() +
                             ": missing, and the scene's agents walk on it; bake it with navbake");
        }
        setMesh(NavMesh::fromBytesForScene(asset.string(), *files.meshBytes, files.sceneText));
    } catch (const SceneError& e) {
        if (bad == BadAsset::Refuse)
            throw;
        Log::warn(std::string(e.what()) + "; the game bakes the mesh from the scene instead");
        bakeScene(assetsRoot, sceneFile, files.sceneText);
    }
    // Set last, because setMesh clears it on the way.
    loadedFrom_ = std::move(files);
}

void NavigationSystem::bakeScene(const std::filesystem::path& assetsRoot,
                                 const std::filesystem::path& sceneFile,
                                 const std::string& sceneText) {
    try {
        NavMesh mesh = NavMesh::bake(SceneGeometry(sceneFile.string(), assetsRoot).read(sceneText));
        mesh.setScene(sceneText);
        setMesh(std::move(mesh));
    } catch (const std::exception& e) {
        // Without a mesh the agents refuse destinations, and play goes on.
        Log::warn(sceneFile.string() + ": no navigation mesh could be baked (" + e.what() +
                  "); its agents stay where they are");
        clearMesh();
    }
}

// Any agent of the loaded scenes, switched off or not: the scene's ground is walked on.
bool NavigationSystem::sceneHasAgents() const {
    std::vector<const Object*> stack;
    for (const auto& root : world_.roots())
        stack.push_back(root.get());
    while (!stack.empty()) {
        const Object* o = stack.back();
        stack.pop_back();
        if (o->destroyed())
            continue;
        if (o->get<NavAgent>())
            return true;
        for (const auto& child : o->children())
            stack.push_back(child.get());
    }
    return false;
}

void NavigationSystem::forgetAllPaths() {
    for (auto& agent : agents_) {
        if (agent)
            agent->clearPath();
    }
}

// Needs a loaded mesh. Detour reports success even when nothing lies within the search box, so the
// reference has to be tested as well.
bool NavigationSystem::locate(const Vec3& point, std::uint64_t& polygon, Vec3& onMesh) const {
    dtPolyRef ref = 0;
    const dtStatus status = detour_->query->findNearestPoly(&point.x, &kLocateExtents.x,
                                                            &detour_->filter, &ref, &onMesh.x);
    polygon = ref;
    return dtStatusSucceed(status) && ref != 0;
}

bool NavigationSystem::route(const Vec3& from, const Vec3& to, Route& out) const {
    Vec3 start, end;
    if (!locate(from, out.startPolygon, start) || !locate(to, out.endPolygon, end))
        return false;
    Detour& d = *detour_;
    int count = 0;
    const dtStatus found =
        d.query->findPath(dtPolyRef(out.startPolygon), dtPolyRef(out.endPolygon), &start.x, &end.x,
                          &d.filter, d.path.data(), &count, kMaxPathPolygons);
    if (dtStatusFailed(found) || count == 0)
        return false;
    // Unreachable or too far for one search: walk to the nearest point of the last polygon.
    Vec3 pathEnd = end;
    // The search ended on another polygon than the one asked for. The path then leads to the point
    // of its last polygon nearest to the destination, while out.end keeps the destination itself.
    if (d.path[count - 1] != out.endPolygon) {
        d.query->closestPointOnPoly(d.path[count - 1], &end.x, &pathEnd.x, nullptr);
    }
    int cornerCount = 0;
    if (dtStatusFailed(d.query->findStraightPath(&start.x, &pathEnd.x, d.path.data(), count,
                                                 &d.corners[0].x, nullptr, nullptr, &cornerCount,
                                                 int(d.corners.size())))) {
        return false;
    }
    // The first corner is the start itself.
    out.corners.assign(d.corners.begin() + std::min(cornerCount, 1),
                       d.corners.begin() + cornerCount);
    // plan relies on at least one corner, since it computes size() - 1.
    if (out.corners.empty())
        out.corners.push_back(pathEnd);
    out.start = start;
    out.end = end;
    // Only the search limits count as cut short. An unreachable destination does not, otherwise
    // the agent would plan the same path again each time it arrived.
    out.cutShort = dtStatusDetail(found, DT_OUT_OF_NODES | DT_BUFFER_TOO_SMALL);
    return true;
}

std::vector<Vec3> NavigationSystem::findPath(const Vec3& from, const Vec3& to) const {
    Route r;
    if (!detour_ || !route(from, to, r))
        return {};
    return r.corners;
}

// Needs a loaded mesh, and leaves the agent as it was when no route is found. Current speed and
// velocity are kept, so planning again in mid-walk causes no stop.
bool NavigationSystem::plan(NavAgent& agent, const Vec3& destination) {
    Route r;
    if (!route(agent.transform().position(), destination, r))
        return false;
    agent.corners_ = std::move(r.corners);
    agent.tailLength_.assign(agent.corners_.size(), 0.f);
    // Sums from the back: with ground legs of 4 and 5 between three corners the tails become 9, 5
    // and 0. A single corner skips the loop.
    for (size_t i = agent.corners_.size() - 1; i-- > 0;) {
        agent.tailLength_[i] =
            agent.tailLength_[i + 1] + groundDistance(agent.corners_[i], agent.corners_[i + 1]);
    }
    agent.nextCorner_ = 0;
    agent.polygon_ = r.startPolygon;
    agent.meshPosition_ = r.start;
    // This is the object's own position, not the mesh point; an object standing slightly above the
    // mesh would otherwise count as moved by someone else in the next frame.
    agent.placedAt_ = agent.transform().position();
    agent.cutShort_ = r.cutShort;
    agent.requested_ = destination;
    agent.destination_ = r.end;
    agent.hasPath_ = true;
    return true;
}

void NavigationSystem::lateFrame(World& world) {
    // Drops references to agents that are gone, so the loop below can dereference the rest.
    std::erase_if(agents_, [](const Ref<NavAgent>& a) { return !a; });
    const float dt = world.clock().deltaTime();
    // A frame without elapsed time moves nothing, which also keeps step from dividing by zero.
    if (!detour_ || dt <= 0.f)
        return;
    for (auto& agent : agents_)
        move(*agent, dt);
}

void NavigationSystem::move(NavAgent& agent, float dt) {
    if (!agent.hasPath_ || agent.stopped_ || !agent.isActiveAndEnabled())
        return;
    // Pushed or placed by someone else: plan again from where it stands now.
    if (glm::distance(agent.transform().position(), agent.placedAt_) > kMovedAway &&
        !plan(agent, agent.requested_)) {
        agent.clearPath();
        return;
    }
    const float toGo = agent.remainingDistance() - agent.stoppingDistance;
    if (toGo <= kArrived) {
        arrive(agent);
        return;
    }
    float wanted = agent.speed;
    // From v * v = 2 * a * s, the highest speed that can still be braked away over the remaining
    // length. With the default speed of 3.5 and acceleration of 8, braking starts about 0.77 units
    // before the end.
    if (agent.autoBraking)
        wanted = std::min(wanted, std::sqrt(2.f * agent.acceleration * toGo));
    // Speeding up is limited by the acceleration, slowing down takes effect at once: from rest, 8
    // units per second squared over 0.1 seconds give 0.8.
    agent.currentSpeed_ = wanted > agent.currentSpeed_
                              ? std::min(wanted, agent.currentSpeed_ + agent.acceleration * dt)
                              : wanted;
    // Capped at the length still to go, so a long frame does not carry the agent past its stopping
    // point.
    step(agent, std::min(agent.currentSpeed_ * dt, toGo), dt);
    if (agent.remainingDistance() - agent.stoppingDistance <= kArrived)
        arrive(agent);
}

void NavigationSystem::arrive(NavAgent& agent) {
    // A path cut short by the search limits goes on from here; a finished one ends.
    if (agent.cutShort_ && plan(agent, agent.requested_))
        return;
    agent.clearPath();
}

// Walks `distance` along the path corners, then lets Detour slide the move over the mesh
// surface so the object stays on walkable ground at the mesh's height.
void NavigationSystem::step(NavAgent& agent, float distance, float dt) {
    const Vec3 from = agent.meshPosition_;
    Vec3 target = from;
    size_t next = agent.nextCorner_;
    while (next < agent.corners_.size()) {
        const Vec3& corner = agent.corners_[next];
        const float leg = groundDistance(target, corner);
        // A leg of zero length never enters this branch, so the division is sound. With a distance
        // of 2 and legs of 1.5 and 4, the first corner is passed and the target lies 0.5 / 4 = 1/8
        // along the second leg.
        if (leg > distance) {
            target += (corner - target) * (distance / leg);
            break;
        }
        distance -= leg;
        target = corner;
        ++next;
    }
    // Stays on the last corner once it is reached, so the index remains valid.
    agent.nextCorner_ = std::min(next, agent.corners_.size() - 1);

    Detour& d = *detour_;
    dtPolyRef visited[kMaxVisited];
    int visitedCount = 0;
    Vec3 result;
    if (dtStatusFailed(d.query->moveAlongSurface(dtPolyRef(agent.polygon_), &from.x, &target.x,
                                                 &d.filter, &result.x, visited, &visitedCount,
                                                 kMaxVisited)) ||
        visitedCount == 0) {
        agent.clearPath();
        return;
    }
    agent.polygon_ = visited[visitedCount - 1];
    // moveAlongSurface does not fit its result to the surface height, so the height is looked up
    // separately; if that fails, the unadjusted one is used.
    float height = result.y;
    if (dtStatusSucceed(d.query->getPolyHeight(visited[visitedCount - 1], &result.x, &height))) {
        result.y = height;
    }
    // Taken from the distance really covered, climbs included, not from the wanted speed.
    agent.velocity_ = (result - from) / dt;
    agent.meshPosition_ = result;
    // Must match the position set below, or the next frame would take the agent's own step for an
    // outside move and plan again.
    agent.placedAt_ = result;
    agent.transform().setPosition(result);
    turn(agent, result - from, dt);
}

// Yaw only, at most angularSpeed degrees per second.
void NavigationSystem::turn(NavAgent& agent, const Vec3& moved, float dt) {
    // Too short a move has no dependable direction, so the facing is left alone.
    if (moved.x * moved.x + moved.z * moved.z < 1e-12f)
        return;
    const float wanted = std::atan2(moved.x, moved.z);
    const Vec3 forward = agent.transform().forward();
    const float facing = std::atan2(forward.x, forward.z);
    // Wraps the difference to at most half a turn, so the agent turns the short way: from 170 to
    // -170 degrees the raw -340 becomes 20.
    float delta = std::remainder(wanted - facing, 2.f * glm::pi<float>());
    const float most = glm::radians(agent.angularSpeed) * dt;
    delta = std::clamp(delta, -most, most);
    // The rotation is rebuilt from yaw alone, so pitch and roll the object had are dropped.
    agent.transform().setRotation(glm::angleAxis(facing + delta, Vec3(0, 1, 0)));
}

}  // namespace stripes
