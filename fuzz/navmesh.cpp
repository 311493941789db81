// Navigation meshes: any bytes as a mesh asset. Input that does not start with the asset's
// magic is taken as the payload and given a correct header and checksum, so that the fuzzer
// reaches the tiles instead of stopping at the checksum. A mesh that loads is searched.
#include <cstring>

#include <recastnavigation/DetourNavMesh.h>

#include "engine/core/LoadContext.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"
#include "fuzz/FuzzScratch.h"

using namespace stripes;

namespace {

std::string withHeader(std::string_view payload) {
    std::string bytes = "SNAV";
    auto put = [&](const auto& value) {
        bytes.append(reinterpret_cast<const char*>(&value), sizeof(value));
    };
    put(std::uint32_t(1));
    put(std::uint64_t(0));
    put(NavMesh::hashText(payload));
    return bytes.append(payload);
}

// A few points of the mesh itself, so that searches start on it.
std::vector<Vec3> someVertices(const NavMesh& mesh) {
    std::vector<Vec3> points;
    const dtNavMesh& m = *mesh.detour();
    for (int i = 0; i < m.getMaxTiles() && points.size() < 8; ++i) {
        const dtMeshTile* tile = m.getTile(i);
        if (!tile->header)
            continue;
        for (int v = 0; v < tile->header->vertCount && points.size() < 8; v += 7)
            points.emplace_back(tile->verts[3 * v], tile->verts[3 * v + 1], tile->verts[3 * v + 2]);
    }
    return points;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::text(data, size);
    const auto file = fuzz::scratch() / "fuzz.navmesh";
    fuzz::writeFile(file, input.substr(0, 4) == "SNAV" ? std::string(input) : withHeader(input));
    NavMesh mesh;
    try {
        mesh = NavMesh::load(file.string());
    } catch (const SceneError&) {
        return 0;
    }
    mesh.polygonCount();
    const std::vector<Vec3> points = someVertices(mesh);
    World world;
    NavigationSystem navigation(world);
    navigation.setMesh(std::move(mesh));
    for (size_t i = 0; i + 1 < points.size(); ++i)
        navigation.findPath(points[i], points[i + 1]);
    return 0;
}
