#pragma once
// The 3D part of a frame: gathers the terrains, the posed models with their shadows and the
// water surfaces once, then draws them for any view (the main camera, the minimap), culled
// to it, with as few draws as the meshes and textures allow (one instanced draw for every
// mesh and texture pair in view).
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/CameraView.h"
#include "engine/render/FrameStats.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/InstanceBuffer.h"
#include "engine/render/Lighting.h"
#include "engine/render/Model.h"
#include "engine/render/Pose.h"

namespace stripes {

class ModelLibrary;
class ModelRenderer;
class Terrain;
class Texture;
class TextureCache;
class WarmUp;
class World;

struct WorldDrawOptions {
    bool sky = true;
    bool fog = true;
    bool shadows = true;
    bool models = true;  // off: only the ground and water
    // Off: every part whole at any distance, for a picture of the whole ground from above
    // (the minimap's), whose eye is far from all of it and which shows every metre alike.
    bool farMeshes = true;
};

class WorldPass {
  public:
    WorldPass(TextureCache& textures, GlslDialect dialect);
    ~WorldPass();
    WorldPass(const WorldPass&) = delete;
    WorldPass& operator=(const WorldPass&) = delete;

    // Collects this frame's terrains and water (every active object) and models (the given
    // ones that are active and enabled).
    void gather(World& world, const std::vector<Ref<ModelRenderer>>& models);
    void draw(const CameraView& view, const Lighting& lighting, float time,
              const WorldDrawOptions& options, FrameStats& stats);

    // The height of the ground and its normal under a point, from the terrains gathered.
    std::optional<std::pair<float, Vec3>> groundBelow(Vec3 point) const;
    // Where the terrains and water gathered lie (world x and z, lowest and highest corner);
    // nothing when there are none.
    std::optional<std::pair<Vec2, Vec2>> groundArea() const;
    // Changes whenever the terrains or the water gathered change.
    size_t groundSignature() const;

    // Queues what readies the passes ahead of a scene that shows them (see WarmUp): once, a
    // draw in every state and kind of texture the passes use (for the driver's shaders) and
    // the meshes of every model in the world's library; and, whenever one appears, the
    // pieces of a ground read ahead. Its jobs draw into the framebuffer bound as they run,
    // within the scissor box the caller sets.
    void queueWarmUp(World& world, WarmUp& warmUp);

  private:
    struct Bucket {
        const GpuMesh* mesh = nullptr;
        GLuint texture = 0;
        bool ground = false;  // a terrain
        // Drawn instead of `mesh` for the instances whose sphere's centre is `farDistance` or
        // more from the eye of the view drawn; none: those are left out.
        const GpuMesh* farMesh = nullptr;
        float farDistance = std::numeric_limits<float>::infinity();
        std::vector<Instance> instances;
        std::vector<Vec4> spheres;  // world centre and radius per instance
    };
    struct TerrainItem {
        std::shared_ptr<const Terrain> terrain;
        Mat4 world{1.f};
    };
    struct Cached {
        std::weak_ptr<const void> source;  // dead: the GPU copy goes too (a scene's ground)
        // A model part's mesh (none when it cannot be drawn), or a ground's pieces, made a
        // row at a time, with each piece's coarse one beside it (none for a narrow piece).
        std::vector<std::unique_ptr<GpuMesh>> meshes;
        std::vector<std::unique_ptr<GpuMesh>> coarse;
        int rowsMade = 0;
        int rows = 0;
    };
    enum class WarmPass { Opaque, Shadows, Water };

    void addModel(const ModelRenderer& renderer, const ModelLibrary* library);
    void addPart(const ModelPart& part, const Mat4& parent, const Pose& pose, Vec4 tint,
                 const ModelRenderer& renderer, const ModelLibrary* library);
    void addShadow(const ModelRenderer& renderer, const Model& model);
    void addTerrain(const TerrainItem& item, const ModelLibrary* library);
    GLuint partTexture(const ModelPart& part, const ModelRenderer& renderer,
                       const ModelLibrary* library);
    const GpuMesh* gpuMesh(const std::shared_ptr<const Mesh>& mesh);
    // A terrain's cached ground with at least `rows` rows of its pieces made.
    Cached& ground(const std::shared_ptr<const Terrain>& terrain, int rows);
    void warmDraw(WarmPass pass, GLuint texture);
    void warmModel(const Model& model, const ModelLibrary& library);
    // The cached entry for a source that is still alive, or end().
    std::map<const void*, Cached>::iterator cached(const void* source);
    void dropDeadMeshes();
    Bucket& bucket(const GpuMesh* mesh, GLuint texture);
    float restRadius(const Model& model);
    void setLight(GlProgram& program, const CameraView& view, const Lighting& lighting, bool fog);
    void beginOpaque(const CameraView& view, const Lighting& lighting, bool fog);
    void beginShadows(const CameraView& view, const Lighting& lighting, bool fog);
    void beginWater(const CameraView& view, const Lighting& lighting, float time, bool fog);
    void drawSky(const CameraView& view, const Lighting& lighting);
    void drawOpaque(const CameraView& view, const Lighting& lighting,
                    const WorldDrawOptions& options, FrameStats& stats);
    void drawShadows(const CameraView& view, const Lighting& lighting, bool fog, FrameStats& stats);
    void drawWater(const CameraView& view, const Lighting& lighting, float time, bool fog,
                   FrameStats& stats);

    TextureCache& textures_;
    GlProgram lit_;
    GlProgram shadow_;
    GlProgram water_;
    GlProgram sky_;
    GLuint emptyVao_ = 0;
    InstanceBuffer instanceBuffer_;
    std::unique_ptr<GpuMesh> shadowQuad_;
    std::unique_ptr<GpuMesh> waterGrid_;
    Model missing_;

    std::map<const void*, Cached> meshes_;
    std::map<const Model*, float> radii_;
    std::map<std::pair<const GpuMesh*, GLuint>, size_t> bucketIndex_;
    std::vector<Bucket> buckets_;
    std::vector<TerrainItem> terrains_;
    std::vector<Instance> shadows_;
    std::vector<Vec4> shadowSpheres_;
    std::vector<Mat4> waters_;
    std::vector<Instance> visible_;
    std::vector<Instance> farVisible_;
    int models_ = 0;
    bool warmUpQueued_ = false;
    std::vector<std::weak_ptr<const Terrain>> groundsQueued_;
    std::vector<std::weak_ptr<Texture>> texturesWaiting_;
    // Tiny textures of each kind a driver may shade differently (1x1, sides of powers of two
    // or not, with mipmaps), drawn once each by the warm-up.
    std::vector<GLuint> warmTextures_;
};

}  // namespace stripes
