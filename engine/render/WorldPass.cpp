/*
 * Turns the world into draw lists and then into GL calls. gather() walks the objects for ground
 * and water, takes the models from a list, and sorts their meshes into buckets by mesh and
 * texture, with a blob shadow for models that cast one. draw() reads those lists, so it needs a
 * gather() first; it culls them against the camera and paints solid things, sky, shadows and water
 * in that order. GPU copies are cached by the address of their source, with a weak reference that
 * tells when the source has died. queueWarmUp() fills the same caches ahead of time and makes
 * small draws through the same begin functions.
 */
#include "engine/render/WorldPass.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/ModelRenderer.h"
#include "engine/render/PlaceholderTexture.h"
#include "engine/render/TerrainMesh.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WarmUp.h"
#include "engine/render/WaterSurface.h"

namespace stripes {
namespace {

// Cells along each side of the one grid that all water shares: 25 x 25 = 625 vertices and 24 x 24
// x 2 = 1152 triangles a sheet, however large its extent.
constexpr int kWaterCells = 24;
// Shadows fade out as a model rises: gone this many metres above the ground.
constexpr float kShadowFadeHeight = 4.f;
constexpr float kShadowStrength = 0.5f;
// The name of the texture the ground repeats, when the art code has made one.
constexpr const char* kTerrainTexture = "terrain";

Vec4 toVec4(const Color& c) {
    return Vec4(c.r, c.g, c.b, c.a);
}

// Bounding radii are multiplied by this so that a sphere still covers its mesh under uneven scale:
// a scale of (2, 1, 3) gives 3, and a radius of 0.5 becomes 1.5.
float largestScale(const Mat4& m) {
    return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

// A flat grid from -0.5 to 0.5 on x and z, fronts up.
Mesh gridMesh(int cells) {
    // Vertices go row by row along x, so the one at (x, z) has index z * (cells + 1) + x. The cell
    // count is a divisor and must be at least 1.
    Mesh m;
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            m.positions.push_back(
                Vec3(float(x) / float(cells) - 0.5f, 0.f, float(z) / float(cells) - 0.5f));
            m.normals.push_back(Vec3(0.f, 1.f, 0.f));
        }
    }
    const auto side = std::uint32_t(cells + 1);
    for (std::uint32_t z = 0; z < std::uint32_t(cells); ++z) {
        for (std::uint32_t x = 0; x < std::uint32_t(cells); ++x) {
            // The cell's four corners. With one cell, a, b, c, d are 0, 1, 2, 3 and the triangles
            // are 0 2 1 and 1 2 3; both wind the same way, so face culling treats them alike.
            const std::uint32_t a = z * side + x, b = a + 1, c = a + side, d = c + 1;
            for (std::uint32_t i : {a, c, b, b, c, d})
                m.indices.push_back(i);
        }
    }
    return m;
}

// The clip shown on a model's object and how far into it, from the nearest animator or clip
// player on the object or above it (a character's look may be a child of the body that
// animates).
std::pair<std::string, float> shownClip(const Object& object) {
    // On one object an animator wins over a clip player. A disabled one is passed over and the
    // search goes on upwards; if nothing is found the clip name is empty and the time 0.
    for (const Object* at = &object; at; at = at->parent()) {
        if (const Animator* a = at->get<Animator>(); a && a->isActiveAndEnabled())
            return {a->currentClip(), a->normalizedTime()};
        if (const AnimationPlayer* p = at->get<AnimationPlayer>(); p && p->isActiveAndEnabled())
            return {p->currentClip(), p->normalizedTime()};
    }
    return {};
}

// An inactive or destroyed object hides its whole subtree, since the walk stops before its
// children.
void visit(Object& o, const std::function<void(Object&)>& f) {
    if (!o.activeInHierarchy() || o.destroyed())
        return;
    f(o);
    for (auto& child : o.children())
        visit(*child, f);
}

}  // namespace

WorldPass::WorldPass(TextureCache& textures, GlslDialect dialect)
    : textures_(textures),
      lit_(shaderSource("lit"), dialect),
      shadow_(shaderSource("shadow"), dialect),
      water_(shaderSource("water"), dialect),
      sky_(shaderSource("sky"), dialect) {
    // The sky's triangle reads no vertex attributes, but a core profile still wants a vertex array
    // bound to draw.
    glGenVertexArrays(1, &emptyVao_);
    shadowQuad_ = std::make_unique<GpuMesh>([] {
        Mesh m = gridMesh(1);
        for (Vec3& p : m.positions)
            p *= 2.f;  // -1..1: the shader's distance from the centre
        return m;
    }());
    waterGrid_ = std::make_unique<GpuMesh>(gridMesh(kWaterCells));
    // What a model the library lacks looks like: a box standing on its origin.
    ModelPart box;
    box.name = "missing";
    box.mesh = std::make_shared<const Mesh>(boxMesh(Vec3(0.8f, 1.f, 0.8f)));
    box.position = Vec3(0.f, 0.5f, 0.f);
    missing_.name = "missing";
    missing_.parts.push_back(std::move(box));
}

WorldPass::~WorldPass() {
    // These names are held as plain numbers, so they are deleted by hand, while the meshes go with
    // their unique_ptr. The GL context must still be current here.
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteTextures(GLsizei(warmTextures_.size()), warmTextures_.data());
}

// Rebuilds the lists from nothing. Buckets are emptied but kept, so a mesh and texture pair seen
// last frame finds its bucket again.
void WorldPass::gather(World& world, const std::vector<Ref<ModelRenderer>>& models) {
    // Must come first: buckets hold plain pointers to GPU meshes, and this call throws the buckets
    // away if any of those meshes are freed.
    dropDeadMeshes();
    for (Bucket& b : buckets_) {
        b.instances.clear();
        b.spheres.clear();
    }
    terrains_.clear();
    shadows_.clear();
    shadowSpheres_.clear();
    waters_.clear();
    models_ = 0;

    for (auto& root : world.roots()) {
        visit(*root, [this](Object& o) {
            if (const auto* t = o.get<TerrainCollider>(); t && t->enabled() && t->terrain)
                terrains_.push_back({t->terrain, o.transform().worldMatrix()});
            if (const auto* w = o.get<WaterSurface>(); w && w->enabled()) {
                // Read from right to left: the unit grid is stretched to the extent, raised by the
                // level, then placed with the object. An extent of (10, 4) puts the edges at -5
                // and 5 on x, -2 and 2 on z. The level is added after the stretch, so the extent
                // does not change it.
                waters_.push_back(o.transform().worldMatrix() *
                                  glm::translate(Mat4(1.f), Vec3(0.f, w->level, 0.f)) *
                                  glm::scale(Mat4(1.f), Vec3(w->extent.x, 1.f, w->extent.y)));
            }
        });
    }
    const ModelLibrary* library = ModelLibrary::of(world);
    for (const TerrainItem& t : terrains_)
        addTerrain(t, library);
    // Models wait until the walk is done, because their shadows look for the ground in terrains_.
    for (const Ref<ModelRenderer>& r : models) {
        if (const ModelRenderer* m = r.get(); m && m->isActiveAndEnabled())
            addModel(*m, library);
    }
}

// A new pair is given the current size as its index, which is the slot emplace_back fills next.
// Use the returned reference before asking for another bucket, as that call may grow the list.
WorldPass::Bucket& WorldPass::bucket(const GpuMesh* mesh, GLuint texture) {
    auto [it, added] = bucketIndex_.try_emplace({mesh, texture}, buckets_.size());
    if (added) {
        Bucket& b = buckets_.emplace_back();
        b.mesh = mesh;
        b.texture = texture;
    }
    return buckets_[it->second];
}

// Meshes whose source is gone (the ground of a scene that was left) free their GPU copies;
// the buckets that named them are rebuilt by this frame's gathering.
void WorldPass::dropDeadMeshes() {
    const size_t before = meshes_.size();
    std::erase_if(meshes_, [](const auto& entry) { return entry.second.source.expired(); });
    if (meshes_.size() != before) {
        // The index is keyed by GPU mesh address. A later mesh could be allocated at a freed
        // address and match an old key, so both containers are cleared together.
        buckets_.clear();
        bucketIndex_.clear();
    }
}

// Gives end() both for a source not seen before and for one that has died, so callers have a
// single case in which to build the entry.
std::map<const void*, WorldPass::Cached>::iterator WorldPass::cached(const void* source) {
    auto it = meshes_.find(source);
    // A dead source's address may now hold another one.
    if (it != meshes_.end() && it->second.source.expired()) {
        meshes_.erase(it);
        return meshes_.end();
    }
    return it;
}

// Uploads a mesh at its first use and finds it by address afterwards. A broken or empty mesh is
// remembered too, with no GPU copy, so the warning is logged once and not at each gathering, and
// callers get null. The mesh pointer itself must not be null.
const GpuMesh* WorldPass::gpuMesh(const std::shared_ptr<const Mesh>& mesh) {
    auto it = cached(mesh.get());
    if (it == meshes_.end()) {
        Cached c;
        c.source = mesh;
        if (mesh->valid() && !mesh->indices.empty()) {
            c.meshes.push_back(std::make_unique<GpuMesh>(*mesh));
        } else {
            Log::warn(
                "A model part's mesh is broken (lists of different lengths or indices "
                "past its vertices); it is left out");
        }
        it = meshes_.emplace(mesh.get(), std::move(c)).first;
    }
    return it->second.meshes.empty() ? nullptr : it->second.meshes.front().get();
}

// Makes sure at least the first `rows` rows of the ground are on the GPU, carrying on from where
// the last call stopped. With 5 rows in all, calls for 1 and 2 upload a row each, and a call for
// the largest int then uploads the other 3.
WorldPass::Cached& WorldPass::ground(const std::shared_ptr<const Terrain>& terrain, int rows) {
    auto it = cached(terrain.get());
    if (it == meshes_.end()) {
        Cached c;
        c.source = terrain;
        c.rows = terrainChunkRows(*terrain);
        it = meshes_.emplace(terrain.get(), std::move(c)).first;
    }
    Cached& c = it->second;
    while (c.rowsMade < std::min(rows, c.rows)) {
        for (const TerrainPiece& piece : terrainChunkRow(*terrain, c.rowsMade++)) {
            if (piece.full.indices.empty())
                continue;
            // The two lists stay in step: coarse[i] is the thinned form of meshes[i], or null if
            // there is none. An empty piece is left out of both.
            c.meshes.push_back(std::make_unique<GpuMesh>(piece.full));
            c.coarse.push_back(
                piece.coarse.indices.empty() ? nullptr : std::make_unique<GpuMesh>(piece.coarse));
        }
    }
    return c;
}

void WorldPass::addTerrain(const TerrainItem& item, const ModelLibrary* library) {
    // Ground about to be drawn cannot wait for the warm-up, so all rows are asked for; ground()
    // clamps the number to the rows there are.
    const Cached& c = ground(item.terrain, std::numeric_limits<int>::max());
    // The ground keeps its own colours until the art code paints a texture for it.
    GLuint texture = textures_.white();
    if (library && !c.meshes.empty()) {
        if (auto t = library->texture(kTerrainTexture); t && t->hasPixels())
            texture = textures_.get(t);
    }
    const float scale = largestScale(item.world);
    for (size_t i = 0; i < c.meshes.size(); ++i) {
        const GpuMesh* mesh = c.meshes[i].get();
        // Pieces have meshes of their own and so buckets of their own, which lets them be culled
        // and thinned one by one. Two colliders that share a terrain become two instances in the
        // same buckets.
        Bucket& b = bucket(mesh, texture);
        b.ground = true;
        // A piece too narrow to thin stays whole at every distance.
        if (const GpuMesh* coarse = c.coarse[i].get()) {
            b.farMesh = coarse;
            b.farDistance = kTerrainCoarseFrom;
        }
        // Instances and spheres are parallel lists: drawOpaque tests sphere i to decide on
        // instance i, so the two must grow together.
        b.instances.push_back({item.world, Vec4(1.f)});
        b.spheres.push_back(
            Vec4(Vec3(item.world * Vec4(mesh->centre(), 1.f)), mesh->radius() * scale));
    }
}

// Only adds jobs; they run later, from the queue. The first block happens once, while the rest is
// meant for repeated calls, which pick up textures painted and grounds loaded since the last one.
// The jobs hold `this`, so the pass must outlive them.
void WorldPass::queueWarmUp(World& world, WarmUp& warmUp) {
    if (!warmUpQueued_) {
        warmUpQueued_ = true;
        // The sizes pair a power of two with one that is not, on both axes, so a driver that
        // samples these differently meets all four cases. The pixels are opaque white: 3 x 4 takes
        // 48 bytes.
        for (const auto& [w, h] :
             {std::pair(4, 4), std::pair(3, 4), std::pair(4, 3), std::pair(3, 3)})
            warmTextures_.push_back(uploadRgba(w, h, Texture::Pixels(size_t(w * h * 4), 255)));
        std::vector<GLuint> kinds = warmTextures_;
        kinds.push_back(textures_.white());
        for (GLuint texture : kinds)
            warmUp.add([this, texture] { warmDraw(WarmPass::Opaque, texture); });
        warmUp.add([this] { warmDraw(WarmPass::Shadows, 0); });
        warmUp.add([this] { warmDraw(WarmPass::Water, 0); });
        if (const ModelLibrary* library = ModelLibrary::of(world)) {
            if (auto t = library->texture(kTerrainTexture))
                texturesWaiting_.push_back(t);
            for (const std::string& name : library->names()) {
                warmUp.add([this, &world, name] {
                    // Looked up again: the library may have gone with its world.
                    if (const ModelLibrary* l = ModelLibrary::of(world))
                        if (const Model* model = l->find(name))
                            warmModel(*model, *l);
                });
            }
        }
    }
    // A texture is taken to the GPU once it is painted (on the painters' thread): painting it
    // here would cost this frame far more than its share.
    std::erase_if(texturesWaiting_, [&](const std::weak_ptr<Texture>& w) {
        // An unpainted texture stays on the list, a painted one is queued and leaves it, and a
        // dead one is dropped. warmModel adds to this list as its jobs run, and those entries are
        // dealt with at the next call.
        const std::shared_ptr<Texture> t = w.lock();
        if (t && !t->painted())
            return false;
        if (t)
            warmUp.add([this, w] {
                // Locked again, since the texture may die between being queued and the job's turn.
                if (auto painted = w.lock())
                    textures_.get(painted);
            });
        return true;
    });
    // Keeps one entry for each living terrain already queued, so repeated calls do not queue its
    // rows twice.
    std::erase_if(groundsQueued_, [](const auto& w) { return w.expired(); });
    for (const std::shared_ptr<const Terrain>& terrain : Terrain::inMemory()) {
        const bool queued = std::any_of(groundsQueued_.begin(), groundsQueued_.end(),
                                        [&](const auto& w) { return w.lock() == terrain; });
        if (queued)
            continue;
        groundsQueued_.push_back(terrain);
        // The jobs hold a weak reference so that a waiting queue does not keep the ground of a
        // left scene in memory.
        const std::weak_ptr<const Terrain> weak = terrain;
        // One job a row lets the time budget stop between rows. For 3 rows the jobs ask for totals
        // of 1, 2 and 3; if the ground was drawn in the meantime the rows exist already and the
        // jobs do nothing more.
        for (int row = 1; row <= terrainChunkRows(*terrain); ++row) {
            warmUp.add([this, weak, row] {
                if (auto t = weak.lock())
                    ground(t, row);
            });
        }
    }
}

// Uploads the meshes of the whole part tree at once, near and far, but only lists the textures,
// because they may not be painted yet.
void WorldPass::warmModel(const Model& model, const ModelLibrary& library) {
    std::function<void(const ModelPart&)> walk = [&](const ModelPart& part) {
        for (const auto& mesh : {part.mesh, part.farMesh}) {
            if (mesh)
                gpuMesh(mesh);
        }
        // The texture the part names (a skin a renderer picks instead waits for its draw).
        if (!part.texture.empty()) {
            if (auto t = library.texture(part.texture))
                texturesWaiting_.push_back(t);
        }
        for (const ModelPart& child : part.children)
            walk(child);
    };
    for (const ModelPart& part : model.parts)
        walk(part);
}

// One small draw as the pass draws, so the driver makes its shader for that state now.
void WorldPass::warmDraw(WarmPass pass, GLuint texture) {
    // Default values serve here, as the draw is made for its state and shader, not for its
    // picture.
    const CameraView view;
    const Lighting lighting;
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    const GpuMesh* mesh = shadowQuad_.get();
    switch (pass) {
        case WarmPass::Opaque:
            beginOpaque(view, lighting, true);
            glBindTexture(GL_TEXTURE_2D, texture);
            break;
        case WarmPass::Shadows:
            beginShadows(view, lighting, true);
            break;
        case WarmPass::Water:
            beginWater(view, lighting, 0.f, true);
            water_.set("uModel", Mat4(1.f));
            mesh = waterGrid_.get();
            break;
    }
    glBindVertexArray(mesh->vertexArray());
    // Matches the real passes: water is a plain draw placed by a uniform, while the others are
    // instanced and read their matrix from the instance buffer. One default instance is enough.
    if (pass == WarmPass::Water) {
        glDrawElements(GL_TRIANGLES, mesh->indexCount(), GL_UNSIGNED_INT, nullptr);
    } else {
        instanceBuffer_.upload({Instance{}});
        instanceBuffer_.bind(0);
        glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount(), GL_UNSIGNED_INT, nullptr, 1);
    }
    // A warm-up job runs outside draw(), so whatever the begin functions switched on is undone
    // here. The depth mask matters even to a clear: glClear leaves the depth buffer as it is while
    // the mask is off.
    glBindVertexArray(0);
    glBindSampler(0, 0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// A part that names no texture samples white, so its colour shows unchanged, even if the renderer
// has a material. Otherwise the material's texture comes first, then the library's texture of the
// name the renderer picks, then a placeholder for that name.
GLuint WorldPass::partTexture(const ModelPart& part, const ModelRenderer& renderer,
                              const ModelLibrary* library) {
    if (part.texture.empty())
        return textures_.white();
    if (renderer.material && renderer.material->mainTexture())
        return textures_.get(renderer.material->mainTexture());
    const std::string name = renderer.textureFor(part.texture);
    if (library) {
        if (auto t = library->texture(name))
            return textures_.get(t);
    }
    return textures_.placeholder(name);
}

void WorldPass::addModel(const ModelRenderer& renderer, const ModelLibrary* library) {
    const Model* model = library ? library->find(renderer.model) : nullptr;
    Vec4 tint = toVec4(renderer.tint);
    if (!model) {
        model = &missing_;
        tint *= toVec4(placeholderColor(renderer.model));
    }
    // Stays empty unless the library has a poser for this kind of model; parts then keep their
    // rest placement.
    Pose pose;
    if (library && !model->kind.empty() && library->hasPoser(model->kind)) {
        const auto [clip, t] = shownClip(renderer.object());
        pose = library->posed(*model, clip, t);
    }
    const Mat4 root = renderer.transform().worldMatrix();
    for (const ModelPart& part : model->parts)
        addPart(part, root, pose, tint, renderer, library);
    if (renderer.castShadow)
        addShadow(renderer, *model);
    // Counts gathered models, so the figure in the stats includes those the camera does not see.
    ++models_;
}

void WorldPass::addPart(const ModelPart& part, const Mat4& parent, const Pose& pose, Vec4 tint,
                        const ModelRenderer& renderer, const ModelLibrary* library) {
    const PartPose* p = part.name.empty() || pose.empty() ? nullptr : pose.find(part.name);
    // Children are given this matrix as their parent, so they follow a posed part. A part with no
    // mesh still places its children.
    const Mat4 m = parent * partMatrix(part, p);
    if (part.mesh) {
        if (const GpuMesh* g = gpuMesh(part.mesh)) {
            Bucket& b = bucket(g, partTexture(part, renderer, library));
            // Far mesh and distance belong to the bucket, not the instance. Parts that share a
            // mesh and texture should agree on both, as the last one added sets them for all.
            b.farMesh = part.farMesh ? gpuMesh(part.farMesh) : nullptr;
            // A broken far mesh: the full one stays at every distance rather than vanish.
            b.farDistance = part.farMesh && !b.farMesh ? std::numeric_limits<float>::infinity()
                                                       : part.farDistance;
            b.instances.push_back({m, tint * toVec4(part.color)});
            b.spheres.push_back(
                Vec4(Vec3(m * Vec4(g->centre(), 1.f)), g->radius() * largestScale(m)));
        }
    }
    for (const ModelPart& child : part.children)
        addPart(child, m, pose, tint, renderer, library);
}

float WorldPass::restRadius(const Model& model) {
    auto it = radii_.find(&model);
    if (it != radii_.end())
        return it->second;
    float reach = 0.f;
    std::function<void(const ModelPart&, const Mat4&)> walk = [&](const ModelPart& part,
                                                                  const Mat4& parent) {
        const Mat4 m = parent * partMatrix(part, nullptr);
        if (part.mesh && !part.mesh->positions.empty()) {
            const Vec3 lo = part.mesh->boundsMin(), hi = part.mesh->boundsMax();
            for (int i = 0; i < 8; ++i) {
                // The three bits of i choose between low and high on x, y and z: i = 5 takes high
                // x, low y, high z. All eight corners are needed because a part may be rotated.
                const Vec3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
                const Vec3 w = Vec3(m * Vec4(corner, 1.f));
                reach = std::max(reach, glm::length(Vec2(w.x, w.z)));
            }
        }
        for (const ModelPart& child : part.children)
            walk(child, m);
    };
    for (const ModelPart& part : model.parts)
        walk(part, Mat4(1.f));
    // A shadow a little narrower than the model's reach reads as under it, not around it.
    const float radius = std::max(reach * 0.75f, 0.2f);
    radii_[&model] = radius;
    return radius;
}

// Finds the world height and normal of the first terrain whose x and z range holds the point. The
// point's own height is not compared, so the ground returned may lie above it; the caller decides
// whether that counts.
std::optional<std::pair<float, Vec3>> WorldPass::groundBelow(Vec3 point) const {
    for (const TerrainItem& t : terrains_) {
        // In its own space a terrain runs from 0 to its size, not around its middle, and size.y is
        // the length along z.
        const Vec3 local = Vec3(glm::inverse(t.world) * Vec4(point, 1.f));
        const Terrain& field = *t.terrain;
        if (local.x < 0.f || local.z < 0.f || local.x > field.size.x || local.z > field.size.y)
            continue;
        const float step = 0.5f;
        auto worldAt = [&](float x, float z) {
            return Vec3(t.world * Vec4(x, field.heightAt(x, z), z, 1.f));
        };
        const Vec3 here = worldAt(local.x, local.z);
        // The slope is measured over one unit, half to either side, so at an edge heightAt is
        // asked for points just outside the field. Ground rising 0.5 per unit of x gives along (1,
        // 0.5, 0) and across (0, 0, 1); their cross product in this order is (-0.5, 1, 0), which
        // points up.
        const Vec3 along = worldAt(local.x + step, local.z) - worldAt(local.x - step, local.z);
        const Vec3 across = worldAt(local.x, local.z + step) - worldAt(local.x, local.z - step);
        return std::make_pair(here.y, glm::normalize(glm::cross(across, along)));
    }
    return std::nullopt;
}

// The smallest rectangle on world x and z that holds all gathered ground and water, or nothing if
// there is neither. A turned piece counts by its corners, so a unit square at 45 degrees takes up
// about 1.41 each way.
std::optional<std::pair<Vec2, Vec2>> WorldPass::groundArea() const {
    std::optional<std::pair<Vec2, Vec2>> area;
    auto include = [&](const Mat4& m, Vec3 lo, Vec3 hi) {
        for (int i = 0; i < 4; ++i) {
            const Vec3 corner(i & 1 ? hi.x : lo.x, 0.f, i & 2 ? hi.z : lo.z);
            const Vec3 w = Vec3(m * Vec4(corner, 1.f));
            const Vec2 p(w.x, w.z);
            area = area ? std::make_pair(glm::min(area->first, p), glm::max(area->second, p))
                        : std::make_pair(p, p);
        }
    };
    for (const TerrainItem& t : terrains_)
        include(t.world, Vec3(0.f), Vec3(t.terrain->size.x, 0.f, t.terrain->size.y));
    // The water matrices already hold the extent, so the corners are those of the unit grid.
    for (const Mat4& w : waters_)
        include(w, Vec3(-0.5f), Vec3(0.5f));
    return area;
}

// A hash of which terrains and waters were gathered, where they lie and in what order, for telling
// whether the ground has changed. Heights are not part of it: a terrain counts by its address.
size_t WorldPass::groundSignature() const {
    size_t h = terrains_.size() * 31 + waters_.size();
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    auto mixMatrix = [&](const Mat4& m) {
        for (int c = 0; c < 4; ++c) {
            for (int r = 0; r < 4; ++r)
                mix(std::hash<float>{}(m[c][r]));
        }
    };
    for (const TerrainItem& t : terrains_) {
        mix(std::hash<const void*>{}(t.terrain.get()));
        mixMatrix(t.world);
    }
    for (const Mat4& w : waters_)
        mixMatrix(w);
    return h;
}

void WorldPass::addShadow(const ModelRenderer& renderer, const Model& model) {
    const Mat4 world = renderer.transform().worldMatrix();
    const Vec3 at(world[3]);
    // The shadow lies flat, so the model's scale along y does not widen it.
    const float spread = std::max(glm::length(Vec3(world[0])), glm::length(Vec3(world[2])));
    const float radius =
        (model.shadowRadius > 0.f ? model.shadowRadius : restRadius(model)) * spread;
    // With no ground found, the shadow lies level at the model's own origin and at full strength.
    float ground = at.y;
    Vec3 normal(0.f, 1.f, 0.f);
    // Feet sunk up to half a unit still count as standing on the ground. For a model at height 2,
    // ground at 2.4 is used and the height becomes 0; ground at 2.6 is ignored.
    if (auto below = groundBelow(at); below && below->first <= at.y + 0.5f) {
        ground = below->first;
        normal = below->second;
    }
    const float height = std::max(at.y - ground, 0.f);
    // On the ground this is 0.5, one metre up 0.5 x 0.75 = 0.375, and from four metres 0, when no
    // shadow is queued.
    const float strength = kShadowStrength * std::clamp(1.f - height / kShadowFadeHeight, 0.f, 1.f);
    if (strength <= 0.f)
        return;
    const Vec3 up(0.f, 1.f, 0.f);
    // The length of this cross product is the sine of the slope. On level ground it is 0 and
    // dividing by it would give no valid axis, hence the identity below. The normal (-0.447,
    // 0.894, 0) gives the axis (0, 0, 1) and about 26.6 degrees.
    const Vec3 axis = glm::cross(up, normal);
    const float sine = glm::length(axis);
    const Quat tilt = sine < 1e-4f
                          ? identityRotation()
                          : glm::angleAxis(std::atan2(sine, glm::dot(up, normal)), axis / sine);
    // The quad reaches from -1 to 1, so scaling by the radius gives its true size; it is then
    // tilted and moved last. The small lift keeps it from lying in the same plane as the ground.
    const Mat4 m = glm::translate(Mat4(1.f), Vec3(at.x, ground + 0.03f, at.z)) *
                   glm::mat4_cast(tilt) * glm::scale(Mat4(1.f), Vec3(radius, 1.f, radius));
    shadows_.push_back({m, Vec4(0.f, 0.f, 0.f, strength)});
    shadowSpheres_.push_back(Vec4(at.x, ground, at.z, radius));
}

void WorldPass::setLight(GlProgram& program, const CameraView& view, const Lighting& lighting,
                         bool fog) {
    program.use();
    program.set("uViewProj", view.viewProj);
    // Turned round, because the shader wants the way to the sun. The direction must not be zero,
    // or normalizing it fails.
    program.set("uToSun", -glm::normalize(lighting.sunDirection));
    program.set("uSunColor", lighting.sunColor);
    program.set("uAmbient", lighting.ambientColor);
    program.set("uGroundAmbient", lighting.groundAmbientColor);
    program.set("uCamera", view.position);
    // Fog takes the colour of the sky's horizon, so distant things fade into it. With fog off the
    // range begins a million units away, which spares the shader a second variant.
    program.set("uFogColor", lighting.skyHorizon);
    program.set("uFog", fog ? Vec2(lighting.fogStart, lighting.fogEnd) : Vec2(1e6f, 2e6f));
}

// The order matters: solid things write depth, the sky fills the pixels they left, and the blended
// shadows and water test that depth without writing their own. State is put back at the end for
// whatever draws next.
void WorldPass::draw(const CameraView& view, const Lighting& lighting, float time,
                     const WorldDrawOptions& options, FrameStats& stats) {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    drawOpaque(view, lighting, options, stats);
    if (options.sky)
        drawSky(view, lighting);
    if (options.shadows)
        drawShadows(view, lighting, options.fog, stats);
    drawWater(view, lighting, time, options.fog, stats);
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    stats.models = models_;
}

void WorldPass::drawSky(const CameraView& view, const Lighting& lighting) {
    // At the far plane, behind everything drawn so far.
    glEnable(GL_DEPTH_TEST);
    // The cleared depth equals the far plane's, so a strict less-than would reject the sky
    // everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    // Must precede the uniforms: glUniformMatrix3fv writes to the program in use.
    sky_.use();
    glUniformMatrix3fv(sky_.location("uEyeToWorld"), 1, GL_FALSE, &view.eyeToWorld[0][0]);
    sky_.set("uTanHalfFov", view.tanHalfFov);
    sky_.set("uToSun", -glm::normalize(lighting.sunDirection));
    sky_.set("uSunColor", lighting.sunColor);
    sky_.set("uZenith", lighting.skyZenith);
    sky_.set("uHorizon", lighting.skyHorizon);
    sky_.set("uGround", lighting.groundHorizon);
    glBindVertexArray(emptyVao_);
    // With no attributes to read, the vertex shader has to place the three corners from the vertex
    // index.
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void WorldPass::beginOpaque(const CameraView& view, const Lighting& lighting, bool fog) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    setLight(lit_, view, lighting, fog);
    lit_.set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    // A bound sampler object overrides the texture's own settings on this unit, so those who call
    // this unbind it after their draws.
    glBindSampler(0, textures_.worldSampler());
}

void WorldPass::beginShadows(const CameraView& view, const Lighting& lighting, bool fog) {
    glEnable(GL_DEPTH_TEST);
    // Depth is tested but not written, so overlapping shadows do not cut each other out.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Lifted towards the eye a touch so the ground under it never wins the depth test.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.f, -4.f);
    shadow_.use();
    shadow_.set("uViewProj", view.viewProj);
    shadow_.set("uCamera", view.position);
    shadow_.set("uFog", fog ? Vec2(lighting.fogStart, lighting.fogEnd) : Vec2(1e6f, 2e6f));
}

void WorldPass::beginWater(const CameraView& view, const Lighting& lighting, float time, bool fog) {
    glEnable(GL_DEPTH_TEST);
    // Left unwritten so that a sheet does not hide another drawn after it.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // A swimmer looks up at the surface from below.
    glDisable(GL_CULL_FACE);
    setLight(water_, view, lighting, fog);
    water_.set("uTime", time);
    water_.set("uWaterColor", lighting.waterColor);
    water_.set("uOpacity", lighting.waterOpacity);
}

// Collects the visible instances of all buckets into one array and notes a run of it for each
// mesh, so a single upload serves the whole pass. With 3 near and 2 far instances in the first
// bucket, the runs are first 0, count 3 and first 3, count 2.
void WorldPass::drawOpaque(const CameraView& view, const Lighting& lighting,
                           const WorldDrawOptions& options, FrameStats& stats) {
    struct Run {
        const GpuMesh* mesh;
        GLuint texture;
        size_t first, count;
    };
    std::vector<Run> runs;
    visible_.clear();
    // The ground last: whatever stands on it hides much of it, and hidden pixels are skipped.
    for (bool ground : {false, true}) {
        for (const Bucket& b : buckets_) {
            // Switching models off leaves the ground in place.
            if (b.ground != ground || (!ground && !options.models))
                continue;
            const size_t first = visible_.size();
            // Squared distances save a square root, and an infinite distance stays infinite when
            // squared. A bucket with no far mesh draws nothing past its distance, so that must be
            // infinite for a mesh meant to show at any range.
            const float farSquared = options.farMeshes ? b.farDistance * b.farDistance
                                                       : std::numeric_limits<float>::infinity();
            // Far instances wait in a list of their own, because a run must be unbroken and near
            // ones are still being added to visible_.
            farVisible_.clear();
            for (size_t i = 0; i < b.instances.size(); ++i) {
                const Vec4& s = b.spheres[i];
                if (!view.sees(Vec3(s), s.w))
                    continue;
                const Vec3 away = Vec3(s) - view.position;
                (glm::dot(away, away) < farSquared ? visible_ : farVisible_)
                    .push_back(b.instances[i]);
            }
            if (visible_.size() > first)
                runs.push_back({b.mesh, b.texture, first, visible_.size() - first});
            if (b.farMesh && !farVisible_.empty()) {
                runs.push_back({b.farMesh, b.texture, visible_.size(), farVisible_.size()});
                visible_.insert(visible_.end(), farVisible_.begin(), farVisible_.end());
            }
        }
    }
    if (runs.empty())
        return;
    beginOpaque(view, lighting, options.fog);
    instanceBuffer_.upload(visible_);
    for (const Run& r : runs) {
        glBindVertexArray(r.mesh->vertexArray());
        // Starts the instance data at this run's first entry.
        instanceBuffer_.bind(r.first);
        glBindTexture(GL_TEXTURE_2D, r.texture);
        glDrawElementsInstanced(GL_TRIANGLES, r.mesh->indexCount(), GL_UNSIGNED_INT, nullptr,
                                GLsizei(r.count));
        ++stats.drawCalls;
        stats.triangles += long(r.mesh->indexCount() / 3) * long(r.count);
    }
    glBindSampler(0, 0);
}

void WorldPass::drawShadows(const CameraView& view, const Lighting& lighting, bool fog,
                            FrameStats& stats) {
    // Free for reuse, as the opaque pass has finished with its instances by now.
    visible_.clear();
    for (size_t i = 0; i < shadows_.size(); ++i) {
        const Vec4& s = shadowSpheres_[i];
        if (view.sees(Vec3(s), s.w))
            visible_.push_back(shadows_[i]);
    }
    if (visible_.empty())
        return;
    beginShadows(view, lighting, fog);
    instanceBuffer_.upload(visible_);
    glBindVertexArray(shadowQuad_->vertexArray());
    instanceBuffer_.bind(0);
    glDrawElementsInstanced(GL_TRIANGLES, shadowQuad_->indexCount(), GL_UNSIGNED_INT, nullptr,
                            GLsizei(visible_.size()));
    ++stats.drawCalls;
    // The shadow quad is a single grid cell, which is two triangles.
    stats.triangles += 2 * long(visible_.size());
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void WorldPass::drawWater(const CameraView& view, const Lighting& lighting, float time, bool fog,
                          FrameStats& stats) {
    if (waters_.empty())
        return;
    beginWater(view, lighting, time, fog);
    glBindVertexArray(waterGrid_->vertexArray());
    for (const Mat4& m : waters_) {
        // The sheet is centred on m[3], and its corners lie within this reach: an extent of (10,
        // 4) at scale 1 gives 10, with the corners about 5.4 away.
        const float reach = largestScale(m);
        if (!view.sees(Vec3(m[3]), reach))
            continue;
        water_.set("uModel", m);
        glDrawElements(GL_TRIANGLES, waterGrid_->indexCount(), GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += waterGrid_->indexCount() / 3;
    }
    // beginWater switched culling off to show both sides of the sheet.
    glEnable(GL_CULL_FACE);
}

}  // namespace stripes
