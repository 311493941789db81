/*
 * Loads height fields from JSON, checks them and answers height queries. A load reads the file's
 * text, returns the terrain still held under that path if the text is the same, and otherwise
 * parses, checks and records a new one. The table of loaded terrains is guarded by one mutex and
 * holds weak references, so a terrain lives only as long as something outside the table uses it.
 * Scene data comes in through the codec at the end, either during a load or ahead of it.
 */
#include "engine/physics/Terrain.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "engine/core/Assets.h"
#include "engine/core/JsonFile.h"
#include "engine/core/World.h"

namespace stripes {
namespace {

// Never returns, so the code after a failed check may rely on that check having passed.
[[noreturn]] void bad(const std::string& what, const std::string& problem) {
    throw SceneError(what + ": " + problem);
}

// A number within the bounds of all our data (so that it also fits a float).
bool isNumber(const Json& j) {
    return j.is_number() && isSaneNumber(j.get<double>());
}

float number(const Json& j, const char* key, const std::string& what) {
    // The key's presence is tested first, so a missing key and a value of the wrong kind end in
    // the same message.
    if (!j.contains(key) || !isNumber(j[key]))
        bad(what, std::string("\"") + key + "\" must be a number from -1e6 to 1e6");
    return j[key].get<float>();
}

// The terrains in use, by file: while a scene holds one, loading the same file again (a level
// reloading, a scene read ahead) gives the same terrain without parsing it, and the renderer
// keeps its ground mesh. An edited file is read anew. Scenes read ahead load terrains on a
// worker thread, hence the lock.
struct Loaded {
    // The whole text is kept because comparing it is how an edited file is noticed.
    std::string text;
    std::weak_ptr<const Terrain> terrain;
};
std::mutex g_loadedLock;
std::map<std::string, Loaded> g_loaded;

// Null when the path is unknown, the text differs or the last holder has let go; the caller then
// parses the file.
std::shared_ptr<const Terrain> inUse(const std::string& file, const std::string& text) {
    std::lock_guard lock(g_loadedLock);
    auto it = g_loaded.find(file);
    return it != g_loaded.end() && it->second.text == text ? it->second.terrain.lock() : nullptr;
}

void remember(const std::string& file, std::string text,
              const std::shared_ptr<const Terrain>& terrain) {
    std::lock_guard lock(g_loadedLock);
    // Drops the entries of terrains nobody holds any more, so their texts do not pile up as levels
    // change.
    std::erase_if(g_loaded, [](const auto& entry) { return entry.second.terrain.expired(); });
    g_loaded[file] = Loaded{std::move(text), terrain};
}

std::shared_ptr<const Terrain> parse(const std::string& text, const std::string& file) {
    const std::string what = "terrain file \"" + file + "\"";
    const Json j = parseJson(text, file);
    if (!j.is_object())
        bad(what, "is not a JSON object");
    Terrain t;
    // The range is checked as well as the type, so a huge whole number is turned away before it is
    // narrowed to int.
    if (!j.contains("resolution") || !j["resolution"].is_number_integer() ||
        !isNumber(j["resolution"])) {
        bad(what, "\"resolution\" must be a whole number");
    }
    t.resolution = j["resolution"].get<int>();
    // A missing key becomes a null value, which fails the array test below and so needs no check
    // of its own.
    const Json& size = j.contains("size") ? j["size"] : Json();
    if (!size.is_array() || size.size() != 2 || !isNumber(size[0]) || !isNumber(size[1]))
        bad(what, "\"size\" must be [width, depth]");
    t.size = Vec2(size[0].get<float>(), size[1].get<float>());
    t.height = number(j, "height", what);
    const Json& heights = j.contains("heights") ? j["heights"] : Json();
    if (!heights.is_array())
        bad(what, "\"heights\" must be a list of numbers");
    for (const Json& h : heights) {
        if (!isNumber(h))
            bad(what, "\"heights\" must be a list of numbers");
        t.heights.push_back(h.get<float>());
    }
    return Terrain::make(std::move(t), what);
}

}  // namespace

std::shared_ptr<const Terrain> Terrain::load(const std::filesystem::path& file) {
    // Read on every call, even for a terrain in use, since the text decides whether that one still
    // matches.
    std::string text = readDataFile(file);
    if (auto terrain = inUse(file.string(), text))
        return terrain;
    // Parsing runs outside the lock, so a long parse on one thread does not hold up lookups on
    // another.
    auto terrain = parse(text, file.string());
    remember(file.string(), std::move(text), terrain);
    return terrain;
}

// The result holds strong references: the terrains in it stay alive at least as long as the caller
// keeps the list.
std::vector<std::shared_ptr<const Terrain>> Terrain::inMemory() {
    std::lock_guard lock(g_loadedLock);
    std::vector<std::shared_ptr<const Terrain>> held;
    for (const auto& [file, loaded] : g_loaded) {
        if (auto terrain = loaded.terrain.lock())
            held.push_back(std::move(terrain));
    }
    return held;
}

std::shared_ptr<const Terrain> Terrain::named(const World& world, const std::string& name) {
    const Assets* assets = world.service<Assets>();
    return load(assets ? Assets::file(assets->root() / "terrain", name, ".json", "terrain")
                       : std::filesystem::path(name));
}

std::shared_ptr<const Terrain> Terrain::make(Terrain t, const std::string& what) {
    // Two samples a side make the smallest cell; heightAt() needs one, and a spacing divides by
    // resolution - 1.
    if (t.resolution < 2)
        bad(what, "\"resolution\" must be at least 2");
    // Written as negated comparisons so that NaN fails too.
    if (!(t.size.x > 0.f) || !(t.size.y > 0.f))
        bad(what, "\"size\" must be positive");
    if (!(t.height >= 0.f) || !std::isfinite(t.height))
        bad(what, "\"height\" must not be negative");
    // Multiplied as size_t because a resolution of 50000 gives 2.5e9 cells, more than a 32-bit int
    // holds.
    const size_t cells = size_t(t.resolution) * size_t(t.resolution);
    if (t.heights.size() != cells) {
        bad(what, "\"heights\" holds " + std::to_string(t.heights.size()) + " numbers, not " +
                      std::to_string(cells));
    }
    if (!std::all_of(t.heights.begin(), t.heights.end(),
                     [](float h) { return h >= 0.f && h <= 1.f; })) {
        bad(what, "\"heights\" must lie between 0 and 1");
    }
    return std::make_shared<const Terrain>(std::move(t));
}

// Turns the position into grid units, picks the cell and interpolates on one of its two triangles.
// With resolution 3 and a width of 10, x = 7.5 gives gx = 1.5, so x0 = 1 and fx = 0.5.
float Terrain::heightAt(float x, float z) const {
    const float gx = x / size.x * float(resolution - 1);
    const float gz = z / size.y * float(resolution - 1);
    // The negated test also sends NaN to 0, before it could be cast to an index.
    if (!(gx >= 0.f && gz >= 0.f && gx <= float(resolution - 1) && gz <= float(resolution - 1)))
        return 0.f;
    // On the far edge gx equals resolution - 1; stepping back one cell keeps x0 + 1 inside the
    // grid, and fx becomes 1.
    const int x0 = std::min(int(gx), resolution - 2), z0 = std::min(int(gz), resolution - 2);
    const float fx = gx - float(x0), fz = gz - float(z0);
    auto at = [&](int xi, int zi) { return heights[size_t(zi) * size_t(resolution) + size_t(xi)]; };
    // Each cell is two triangles split along the diagonal from (x0, z0 + 1) to (x0 + 1, z0),
    // as the collision surface is.
    const float h =
        fx + fz <= 1.f
            ? at(x0, z0) + (at(x0 + 1, z0) - at(x0, z0)) * fx + (at(x0, z0 + 1) - at(x0, z0)) * fz
            : at(x0 + 1, z0 + 1) + (at(x0, z0 + 1) - at(x0 + 1, z0 + 1)) * (1.f - fx) +
                  (at(x0 + 1, z0) - at(x0 + 1, z0 + 1)) * (1.f - fz);
    return h * height;
}

void FieldCodec<std::shared_ptr<const Terrain>>::read(const Json& j,
                                                      std::shared_ptr<const Terrain>& out,
                                                      LoadContext& ctx) {
    if (!j.is_string())
        ctx.fail("expected a terrain name");
    try {
        out = Terrain::named(ctx.world(), j.get<std::string>());
    } catch (const SceneError& e) {
        // Passes the loader's message on through the load context, so a bad file is reported as a
        // failure of this field.
        ctx.fail(e.what());
    }
}

// The caller must keep the returned pointer until the load: the table's reference is weak, and
// without a holder read() would parse the file again.
std::shared_ptr<const void> FieldCodec<std::shared_ptr<const Terrain>>::readAhead(
    const Json& j, const std::string& assetsRoot) {
    if (!j.is_string())
        return nullptr;
    try {
        // The table is keyed by path text, so this path must be built the same way as in named()
        // for the load to find the terrain.
        return Terrain::load(Assets::file(std::filesystem::path(assetsRoot) / "terrain",
                                          j.get<std::string>(), ".json", "terrain"));
    } catch (const std::exception&) {
        return nullptr;  // the load reports it
    }
}

}  // namespace stripes
