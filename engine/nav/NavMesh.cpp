/*
 * Turns baked Detour tiles into an owned mesh and moves that mesh to and from its asset file.
 * Baking and loading both end in fromTiles, which hands tile memory over to Detour. Loading reads
 * the bytes whole, checks the header, the checksum, the parameters and then the tiles in file
 * order, and reports failures found there as a SceneError that names the path. Saving writes the
 * same layout back, so put and Reader::take must stay in step, field for field.
 */
#include "engine/nav/NavMesh.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <recastnavigation/DetourNavMesh.h>

#include "engine/core/LoadContext.h"
#include "engine/nav/DetourTile.h"
#include "engine/nav/DetourTileCheck.h"
#include "engine/nav/NavMeshBaker.h"

namespace stripes {
namespace {

// File layout: magic, version, scene hash, payload hash, then the payload: the mesh
// parameters, the tile count and each tile's size and Detour data.
constexpr char kMagic[4] = {'S', 'N', 'A', 'V'};
constexpr std::uint32_t kVersion = 1;
// This is 4 + 4 + 2 * 8 = 24 bytes, so the payload and its checksum start at byte 24.
constexpr size_t kHeaderSize = sizeof(kMagic) + sizeof(std::uint32_t) + 2 * sizeof(std::uint64_t);

// Copies the object's memory as it is, so T must be trivially copyable, and the file follows the
// byte order and struct layout of the machine that wrote it.
template <class T>
void put(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

// Walks forward through bytes it does not own; the string must outlive the reader.
class Reader {
  public:
    Reader(const std::string& bytes, size_t from)
        : at_(bytes.data() + from), end_(bytes.data() + bytes.size()) {}
    template <class T>
    T take() {
        // Goes through memcpy because a value may start at an offset that is not aligned for T.
        T value;
        std::memcpy(&value, bytes(sizeof(T)), sizeof(T));
        return value;
    }
    const char* bytes(size_t n) {
        // Compares with what is left instead of forming at_ + n, which could point past the end
        // for a large n.
        if (size_t(end_ - at_) < n)
            throw std::runtime_error("damaged (cut short)");
        const char* here = at_;
        at_ += n;
        return here;
    }
    bool atEnd() const { return at_ == end_; }

  private:
    const char* at_;
    const char* end_;
};

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw SceneError(path + ": cannot be read");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

}  // namespace

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;

void NavMesh::Free::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

std::uint64_t NavMesh::hashText(std::string_view text) {
    // FNV-1a: enough to tell one version of a file from another.
    std::uint64_t h = 14695981039346656037ull;
    // The characters are read as unsigned, otherwise bytes above 127 would be sign-extended and
    // spoil the upper bits; the multiplication wraps modulo 2^64 by design.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// The result carries no scene hash yet: setScene has to be called before save, or matchesScene
// will refuse the asset later.
NavMesh NavMesh::bake(const NavGeometry& geometry, const NavBakeSettings& settings) {
    NavMeshBaker baker(geometry, settings);
    std::vector<DetourTile> tiles = baker.bakeTiles();
    if (tiles.empty()) {
        throw std::invalid_argument("no walkable ground is wide enough for the agent");
    }
    return fromTiles(baker.meshParams(), tiles);
}

NavMesh NavMesh::fromTiles(const dtNavMeshParams& params, std::vector<DetourTile>& tiles) {
    NavMesh out;
    out.mesh_.reset(dtAllocNavMesh());
    if (!out.mesh_ || dtStatusFailed(out.mesh_->init(&params))) {
        throw std::runtime_error("the mesh parameters are not valid");
    }
    for (DetourTile& tile : tiles) {
        // DT_TILE_FREE_DATA makes the mesh free the tile memory itself, so that memory must come
        // from dtAlloc.
        const dtStatus status =
            out.mesh_->addTile(tile.data.get(), tile.size, DT_TILE_FREE_DATA, 0, nullptr);
        if (dtStatusFailed(status)) {
            throw std::runtime_error(dtStatusDetail(status, DT_WRONG_VERSION)
                                         ? "its tiles are of another Detour version"
                                         : "a tile is not valid Detour data");
        }
        // Released only after addTile succeeded; on the failure path above the tile still owns its
        // memory.
        tile.data.release();  // the mesh owns it now
    }
    return out;
}

NavMesh NavMesh::load(const std::string& path) {
    return fromBytes(path, readAll(path));
}

NavMesh NavMesh::fromBytes(const std::string& path, const std::string& bytes) {
    try {
        // The size is tested first, so the comparison and the header reads below stay inside the
        // bytes.
        if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0) {
            throw std::runtime_error("not a navigation mesh");
        }
        Reader header(bytes, sizeof(kMagic));
        const auto version = header.take<std::uint32_t>();
        if (version != kVersion) {
            throw std::runtime_error("navigation mesh format " + std::to_string(version) +
                                     ", this build reads format " + std::to_string(kVersion) +
                                     "; bake it again with navbake");
        }
        const auto sceneHash = header.take<std::uint64_t>();
        const auto payloadHash = header.take<std::uint64_t>();
        // The checksum covers everything after the header and is tested before a single payload
        // field is interpreted.
        if (hashText(std::string_view(bytes).substr(kHeaderSize)) != payloadHash) {
            throw std::runtime_error("damaged (checksum does not match)");
        }
        Reader payload(bytes, kHeaderSize);
        const auto params = payload.take<dtNavMeshParams>();
        if (auto problem = meshParamsProblem(params); !problem.empty())
            throw std::runtime_error(problem);
        const auto tileCount = payload.take<std::uint32_t>();
        if (tileCount > std::uint32_t(params.maxTiles))
            throw std::runtime_error("more tiles than the mesh parameters allow");
        std::vector<DetourTile> tiles;
        for (std::uint32_t i = 0; i < tileCount; ++i) {
            DetourTile tile;
            tile.size = payload.take<std::int32_t>();
            // Also refuses negative sizes, which would turn into huge values in the size_t casts
            // below.
            if (tile.size < int(sizeof(dtMeshHeader)))
                throw std::runtime_error("damaged tile");
            const char* data = payload.bytes(size_t(tile.size));
            if (auto problem =
                    tileProblem(reinterpret_cast<const unsigned char*>(data), tile.size, params);
                !problem.empty()) {
                throw std::runtime_error(problem);
            }
            // Copied out of the string because the mesh takes ownership and releases the block
            // with Detour's allocator.
            tile.data.reset(static_cast<unsigned char*>(dtAlloc(size_t(tile.size), DT_ALLOC_PERM)));
            std::memcpy(tile.data.get(), data, size_t(tile.size));
            tiles.push_back(std::move(tile));
        }
        // Leftover bytes mean that the tile count and the content disagree, so the asset is
        // refused.
        if (!payload.atEnd())
            throw std::runtime_error("damaged (trailing bytes)");
        NavMesh mesh = fromTiles(params, tiles);
        mesh.sceneHash_ = sceneHash;
        return mesh;
    } catch (const std::runtime_error& e) {
        // The helpers throw plain messages without a file name; the path is added here once for
        // them.
        throw SceneError(path + ": " + e.what());
    }
}

NavMesh NavMesh::loadForScene(const std::string& path, const std::string& sceneFileText) {
    return fromBytesForScene(path, readAll(path), sceneFileText);
}

NavMesh NavMesh::fromBytesForScene(const std::string& path, const std::string& bytes,
                                   const std::string& sceneFileText) {
    NavMesh mesh = fromBytes(path, bytes);
    // The hash is taken over the exact text, so even a change of white space in the scene file
    // calls for a new bake.
    if (!mesh.matchesScene(sceneFileText)) {
        throw SceneError(path +
                         ": baked from another version of its scene; bake it again with "
                         "navbake");
    }
    return mesh;
}

void NavMesh::save(const std::string& path) const {
    if (!mesh_)
        throw std::logic_error("an empty navigation mesh cannot be saved");
    // The const reference selects Detour's public getTile; its non-const overload is private.
    const dtNavMesh& m = *mesh_;
    std::string payload;
    put(payload, *m.getParams());
    std::uint32_t count = 0;
    // Slots without a header are empty. They are counted in a pass of their own because the count
    // stands before the tiles in the file.
    for (int i = 0; i < m.getMaxTiles(); ++i) {
        if (m.getTile(i)->header)
            ++count;
    }
    put(payload, count);
    for (int i = 0; i < m.getMaxTiles(); ++i) {
        const dtMeshTile* tile = m.getTile(i);
        if (!tile->header)
            continue;
        put(payload, std::int32_t(tile->dataSize));
        payload.append(reinterpret_cast<const char*>(tile->data), size_t(tile->dataSize));
    }
    std::string bytes(kMagic, sizeof(kMagic));
    put(bytes, kVersion);
    put(bytes, sceneHash_);
    put(bytes, hashText(payload));
    bytes += payload;

    // Written beside the target and then moved over it, so a failed write never leaves half
    // an asset behind.
    const std::string partial = path + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out.flush()) {
            std::filesystem::remove(partial);
            throw std::runtime_error(path + ": cannot be written");
        }
    }
    std::error_code ec;
    // The block above has closed the stream by now, which some platforms demand before a file can
    // be renamed.
    std::filesystem::rename(partial, path, ec);
    if (ec) {
        std::filesystem::remove(partial);
        throw std::runtime_error(path + ": cannot be written: " + ec.message());
    }
}

bool NavMesh::empty() const {
    return !mesh_;
}

int NavMesh::polygonCount() const {
    if (!mesh_)
        return 0;
    const dtNavMesh& m = *mesh_;
    int polys = 0;
    for (int i = 0; i < m.getMaxTiles(); ++i) {
        if (const dtMeshHeader* h = m.getTile(i)->header)
            polys += h->polyCount;
    }
    return polys;
}

}  // namespace stripes
