#pragma once
// The 3D part of a frame: gathers the terrains, the posed models with their shadows and the
// water surfaces once, then draws them for any view (the main camera, the minimap), culled
// to it, with as few draws as the meshes and textures allow (one instanced draw for every
// mesh and texture pair in view).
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
class TextureCache;
class World;

struct WorldDrawOptions {
    bool sky = true;
    bool fog = true;
    bool shadows = true;
    bool models = true;  // off: only the ground and water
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

  private:
    struct Bucket {
        const GpuMesh* mesh = nullptr;
        GLuint texture = 0;
        bool ground = false;  // a terrain
        std::vector<Instance> instances;
        std::vector<Vec4> spheres;  // world centre and radius per instance
    };
    struct TerrainItem {
        std::shared_ptr<const Terrain> terrain;
        Mat4 world{1.f};
    };
    struct Cached {
        std::weak_ptr<const void> source;  // dead: the GPU copy goes too (a scene's ground)
        std::unique_ptr<GpuMesh> mesh;     // null for a mesh that cannot be drawn
    };

    void addModel(const ModelRenderer& renderer, const ModelLibrary* library);
    void addPart(const ModelPart& part, const Mat4& parent, const Pose& pose, Vec4 tint,
                 const ModelRenderer& renderer, const ModelLibrary* library);
    void addShadow(const ModelRenderer& renderer, const Model& model);
    void addTerrain(const TerrainItem& item, const ModelLibrary* library);
    GLuint partTexture(const ModelPart& part, const ModelRenderer& renderer,
                       const ModelLibrary* library);
    const GpuMesh* gpuMesh(const std::shared_ptr<const Mesh>& mesh);
    // The cached entry for a source that is still alive, or end().
    std::map<const void*, Cached>::iterator cached(const void* source);
    void dropDeadMeshes();
    Bucket& bucket(const GpuMesh* mesh, GLuint texture);
    float restRadius(const Model& model);
    void setLight(GlProgram& program, const CameraView& view, const Lighting& lighting, bool fog);
    void drawSky(const CameraView& view, const Lighting& lighting);
    void drawOpaque(const CameraView& view, const Lighting& lighting, bool fog, bool models,
                    FrameStats& stats);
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
    int models_ = 0;
};

}  // namespace stripes
