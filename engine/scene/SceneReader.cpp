/*
 * Turns the JSON list of a scene or template into objects and components in the world, all or
 * nothing. build makes each root with its whole subtree, depth first, then has the load context
 * resolve what had to wait for all of them, and hands the roots back for the caller to awaken.
 * Along the way the context is told the object path and field being read, so that a failure can
 * name its place.
 */
#include "engine/scene/SceneReader.h"

#include "engine/core/JsonFile.h"
#include "engine/core/SentName.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace stripes {
namespace {

// A key missing from this list is refused, which keeps misspelt ones from passing unnoticed; a new
// key read in buildObject must be added here too.
const char* const kObjectKeys[] = {"name",     "tag",   "layer",      "active",  "position",
                                   "rotation", "scale", "components", "children"};

bool isObjectKey(const std::string& key) {
    for (const char* k : kObjectKeys) {
        if (key == k)
            return true;
    }
    return false;
}

}  // namespace

std::vector<Object*> SceneReader::build(World& world, const Json& objects,
                                        const std::string& file) {
    LoadContext ctx(world, file);
    std::vector<Object*> roots;
    try {
        if (!objects.is_array())
            ctx.fail("\"objects\" must be a list");
        for (const Json& desc : objects) {
            // buildObject links a root into the world before it can return it, so on a throw only
            // the grown count tells that there is one to take back. A description refused for lack
            // of a name adds none.
            const size_t before = world.roots().size();
            try {
                Object& root = buildObject(world, desc, nullptr, ctx);
                roots.push_back(&root);
                ctx.addRoot(&root);
            } catch (...) {
                // The root that failed half-way is already in the world: take it back too.
                if (world.roots().size() > before)
                    roots.push_back(world.roots().back().get());
                throw;
            }
        }
        // Run once all the roots are made, so that what is resolved can lie in any of them, later
        // ones included.
        ctx.resolveAll();
        for (Object* r : roots)
            checkSentNames(*r, ctx);
    } catch (...) {
        for (Object* r : roots)
            world.destroy(*r);
        throw;
    }
    return roots;
}

Object& SceneReader::buildObject(World& world, const Json& desc, Object* parent, LoadContext& ctx) {
    // The name has not been checked yet, so the place is given as the parent's path with a
    // question mark: a nameless child of Menu is reported as Menu/?.
    const std::string where = parent ? parent->path() + "/?" : "?";
    ctx.at(where);
    if (!desc.is_object())
        ctx.fail("an object must be a JSON object");
    if (!desc.contains("name") || !desc["name"].is_string()) {
        ctx.fail("an object needs a \"name\" text");
    }
    Object& o = world.create(desc["name"].get<std::string>(), parent);
    ctx.at(o.path());
    for (auto& [key, value] : desc.items()) {
        if (!isObjectKey(key)) {
            ctx.atField(key);
            ctx.fail("unknown object key");
        }
    }
    if (desc.contains("tag")) {
        ctx.atField("tag");
        std::string tag;
        FieldCodec<std::string>::read(desc["tag"], tag, ctx);
        o.setTag(tag);
    }
    if (desc.contains("layer")) {
        ctx.atField("layer");
        int layer = 0;
        FieldCodec<int>::read(desc["layer"], layer, ctx);
        if (layer < 0 || layer > 31)
            ctx.fail("a layer is 0 to 31");
        o.setLayer(layer);
    }
    Vec3 v;
    if (desc.contains("position")) {
        ctx.atField("position");
        FieldCodec<Vec3>::read(desc["position"], v, ctx);
        o.transform().setLocalPosition(v);
    }
    if (desc.contains("rotation")) {
        ctx.atField("rotation");
        FieldCodec<Vec3>::read(desc["rotation"], v, ctx);
        o.transform().setLocalRotation(eulerDegrees(v));
    }
    if (desc.contains("scale")) {
        ctx.atField("scale");
        FieldCodec<Vec3>::read(desc["scale"], v, ctx);
        o.transform().setLocalScale(v);
    }
    if (desc.contains("components")) {
        ctx.atField("components");
        if (!desc["components"].is_array())
            ctx.fail("expected a list");
        for (const Json& c : desc["components"])
            buildComponent(o, c, ctx);
    }
    if (desc.contains("children")) {
        // Building the components moved the context to their fields, so the object's path is set
        // again before the children.
        ctx.at(o.path(), "children");
        if (!desc["children"].is_array())
            ctx.fail("expected a list");
        for (const Json& c : desc["children"])
            buildObject(world, c, &o, ctx);
    }
    // Activation last, so that children inherit it as the scene says.
    if (desc.contains("active")) {
        ctx.at(o.path(), "active");
        bool active = true;
        FieldCodec<bool>::read(desc["active"], active, ctx);
        o.setActive(active);
    }
    return o;
}

void SceneReader::buildComponent(Object& object, const Json& desc, LoadContext& ctx) {
    ctx.at(object.path(), "components");
    if (!desc.is_object() || !desc.contains("type") || !desc["type"].is_string()) {
        ctx.fail("a component needs a \"type\" text");
    }
    const std::string type = desc["type"].get<std::string>();
    const TypeInfo* info = TypeRegistry::global().find(type);
    if (!info)
        ctx.fail("unknown component type \"" + type + "\"");
    // Added before its fields are read, so the readers work on a component that already belongs to
    // its object. If one fails, the throw reaches build, which destroys the whole root.
    Component& c = object.addComponent(info->create());
    for (auto& [key, value] : desc.items()) {
        if (key == "type")
            continue;
        ctx.at(object.path(), type + "." + key);
        // This key works for every component type and is handled before the type's own table, so a
        // field registered under the same name would never be read from here.
        if (key == "enabled") {
            bool on = true;
            FieldCodec<bool>::read(value, on, ctx);
            c.setEnabled(on);
            continue;
        }
        auto field = info->fields.find(key);
        if (field == info->fields.end())
            ctx.fail("unknown field of " + type);
        field->second.read(c, value, ctx);
    }
}

}  // namespace stripes
