/*
 * Walks a scene's JSON tree depth first and gathers height fields and static boxes into one
 * NavGeometry. `read` parses the text, empties the shared `geometry_` and starts at the root
 * objects; each object multiplies its own transform onto its parent's matrix, has its components
 * read with the result, then passes it on to its children. Terrain and box readers append to
 * `geometry_`, which `read` moves out at the end. A failed check throws, so a half-read scene is
 * not returned.
 */
#include "engine/nav/SceneGeometry.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/JsonFile.h"

namespace stripes {
namespace {

using Json = nlohmann::json;

bool isNumber3(const Json& j) {
    return j.is_array() && j.size() == 3 && j[0].is_number() && j[1].is_number() &&
           j[2].is_number();
}

// Rethrows the reader's SceneError with the same text, so a broken terrain file reaches the caller
// as the same type as a broken scene.
Json parseFile(const std::filesystem::path& path) {
    try {
        return readJsonFile(path);
    } catch (const SceneError& e) {
        throw BakeInputError(e.what());
    }
}

// A disabled component does not count: an object whose RigidBody has "enabled": false is still
// static, and its boxes become obstacles.
bool hasComponent(const Json& components, const char* type) {
    for (const Json& c : components) {
        if (c.is_object() && c.value("type", "") == type && c.value("enabled", true))
            return true;
    }
    return false;
}

}  // namespace

SceneGeometry::SceneGeometry(std::string sceneFile, std::filesystem::path assetsRoot)
    : file_(std::move(sceneFile)), assets_(std::move(assetsRoot)) {
}

NavGeometry SceneGeometry::read(const std::string& sceneText) {
    Json scene;
    try {
        scene = parseJson(sceneText, file_);
    } catch (const SceneError& e) {
        throw BakeInputError(e.what());
    }
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
        fail("", "", "a scene needs an \"objects\" list");
    }
    // The last `read` moved the geometry out, so the member must be set up afresh before anything
    // is added.
    geometry_ = NavGeometry();
    for (const Json& desc : scene["objects"])
        readObject(desc, Mat4(1.f), "");
    // Boxes fill only `obstacles`, so a scene of boxes alone ends here.
    if (geometry_.indices.empty())
        fail("", "", "no TerrainCollider: nothing to walk on");
    // A plain return of a member would copy it; the move hands the buffers over.
    return std::move(geometry_);
}

void SceneGeometry::readObject(const Json& desc, const Mat4& parentWorld,
                               const std::string& parentPath) {
    // The object has no usable name yet, so the message names its parent, or just the file for a
    // root object.
    if (!desc.is_object() || !desc.contains("name") || !desc["name"].is_string()) {
        fail(parentPath, "", "an object needs a \"name\" text");
    }
    const std::string path =
        (parentPath.empty() ? "" : parentPath + "/") + desc["name"].get<std::string>();
    // Checked before `value` below, which would throw the JSON library's own type error without
    // naming the object.
    if (desc.contains("active") && !desc["active"].is_boolean()) {
        fail(path, "active", "expected true or false");
    }
    // Returning before the children leaves out the whole subtree, active children included.
    if (!desc.value("active", true))
        return;

    const Vec3 position = vec3(desc, "position", Vec3(0.f), path, "position");
    const Vec3 rotation = vec3(desc, "rotation", Vec3(0.f), path, "rotation");
    const Vec3 scale = vec3(desc, "scale", Vec3(1.f), path, "scale");
    // Applied right to left: scale, rotation, translation, then the parent. A child at (1, 0, 0)
    // under an unrotated parent at (10, 0, 0) with scale 2 lands at x = 12.
    const Mat4 world = parentWorld * glm::translate(Mat4(1.f), position) *
                       glm::mat4_cast(eulerDegrees(rotation)) * glm::scale(Mat4(1.f), scale);
    if (desc.contains("components")) {
        if (!desc["components"].is_array())
            fail(path, "components", "expected a list");
        readComponents(desc["components"], world, path);
    }
    if (desc.contains("children")) {
        if (!desc["children"].is_array())
            fail(path, "children", "expected a list");
        for (const Json& child : desc["children"])
            readObject(child, world, path);
    }
}

// The list is searched for a RigidBody before the loop because the body may be listed after the
// box it moves.
void SceneGeometry::readComponents(const Json& list, const Mat4& world, const std::string& path) {
    // Bodies move at run time, so their boxes do not belong in the baked ground.
    const bool moves = hasComponent(list, "RigidBody");
    for (const Json& c : list) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            fail(path, "components", "a component needs a \"type\" text");
        }
        if (!c.value("enabled", true))
            continue;
        const std::string type = c["type"].get<std::string>();
        if (type == "TerrainCollider") {
            if (!c.contains("terrain") || !c["terrain"].is_string()) {
                fail(path, "TerrainCollider.terrain", "expected the name of a terrain");
            }
            // Only the translation column is passed on, so the object's rotation and scale do not
            // affect its terrain.
            addTerrain(c["terrain"].get<std::string>(), Vec3(world[3]), path);
        } else if (type == "BoxCollider" && !moves) {
            addBox(c, world, path);
        }
    }
}

void SceneGeometry::addTerrain(const std::string& name, const Vec3& origin,
                               const std::string& path) {
    const std::filesystem::path file = assets_ / "terrain" / (name + ".json");
    if (!std::filesystem::exists(file)) {
        fail(path, "TerrainCollider.terrain",
             "no terrain \"" + name + "\" (" + file.string() + ")");
    }
    const Json t = parseFile(file);
    // `bad` always throws, so each check below can rely on those before it.
    auto bad = [&](const std::string& what) { throw BakeInputError(file.string() + ": " + what); };
    if (!t.is_object())
        bad("a terrain must be a JSON object");
    if (!t.contains("resolution") || !t["resolution"].is_number_integer() ||
        t["resolution"].get<int>() < 2) {
        bad("\"resolution\" must be a whole number of at least 2");
    }
    const int n = t["resolution"].get<int>();
    if (!t.contains("size") || !t["size"].is_array() || t["size"].size() != 2 ||
        !t["size"][0].is_number() || !t["size"][1].is_number() ||
        !(t["size"][0].get<float>() > 0.f) || !(t["size"][1].get<float>() > 0.f)) {
        bad("\"size\" must be two positive numbers [width, depth]");
    }
    if (!t.contains("height") || !t["height"].is_number())
        bad("\"height\" must be a number");
    // The product is taken in size_t because an int would overflow at large resolutions. A
    // resolution of 3 needs 9 heights.
    if (!t.contains("heights") || !t["heights"].is_array() ||
        t["heights"].size() != size_t(n) * size_t(n)) {
        bad("\"heights\" must hold resolution x resolution numbers");
    }
    std::vector<float> heights;
    heights.reserve(size_t(n) * size_t(n));
    for (const Json& h : t["heights"]) {
        if (!h.is_number())
            bad("\"heights\" must hold numbers only");
        heights.push_back(h.get<float>());
    }
    geometry_.addHeightField(origin, n, t["size"][0].get<float>(), t["size"][1].get<float>(),
                             t["height"].get<float>(), heights);
}

void SceneGeometry::addBox(const Json& box, const Mat4& world, const std::string& path) {
    if (box.contains("isTrigger") && !box["isTrigger"].is_boolean()) {
        fail(path, "BoxCollider.isTrigger", "expected true or false");
    }
    // Triggers leave before `center` and `size` are read, so mistakes in those two go unreported
    // here.
    if (box.value("isTrigger", false))
        return;
    const Vec3 center = vec3(box, "center", Vec3(0.f), path, "BoxCollider.center");
    const Vec3 size = vec3(box, "size", Vec3(1.f), path, "BoxCollider.size");
    // The object's scale stretches the box along its own axes.
    const Vec3 axisX(world[0]), axisY(world[1]), axisZ(world[2]);
    // The column lengths of the world matrix include the parents' scale. A zero length must return
    // early, as the axes are divided by it below.
    const Vec3 scale(glm::length(axisX), glm::length(axisY), glm::length(axisZ));
    if (scale.x == 0.f || scale.y == 0.f || scale.z == 0.f)
        return;  // flattened to nothing
    NavObstacle ob;
    ob.center = Vec3(world * Vec4(center, 1.f));
    // A box of size (2, 1, 1) under scale (3, 1, 1) gets half extents (3, 0.5, 0.5); a negative
    // size counts as positive.
    ob.halfExtents = glm::abs(size) * scale * 0.5f;
    // The scale is divided out because a quaternion can hold only rotation.
    ob.rotation = glm::quat_cast(glm::mat3(axisX / scale.x, axisY / scale.y, axisZ / scale.z));
    geometry_.obstacles.push_back(ob);
}

// Only a missing key gives the fallback; a null or a list of the wrong length is an error. `key`
// is looked up in the JSON, `field` is what the message shows.
Vec3 SceneGeometry::vec3(const Json& desc, const char* key, const Vec3& fallback,
                         const std::string& path, const std::string& field) const {
    if (!desc.contains(key))
        return fallback;
    const Json& j = desc[key];
    if (!isNumber3(j))
        fail(path, field, "expected three numbers [x, y, z]");
    return Vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
}

// Empty parts are dropped from the message. A full one reads: file: object "Yard/Shed": field
// "scale": expected three numbers [x, y, z].
void SceneGeometry::fail(const std::string& path, const std::string& field,
                         const std::string& what) const {
    std::string msg = file_;
    if (!path.empty())
        msg += ": object \"" + path + "\"";
    if (!field.empty())
        msg += ": field \"" + field + "\"";
    throw BakeInputError(msg + ": " + what);
}

}  // namespace stripes
