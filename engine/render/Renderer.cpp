/*
 * Draws each frame into an offscreen target and copies it to the window: warm-up work first, then
 * the world, the minimap's picture, the UI and the debug overlay. The world calls render() as its
 * last-stage system, while model components join and leave the list through add() and remove().
 * All GL objects live in one state object, so they are made and freed together. Steps within a
 * frame share GL state such as the bound target, viewport, scissor and blending, so their order
 * matters.
 */
#include "engine/render/Renderer.h"

#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gameplay/MainCamera.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/CameraView.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Gl.h"
#include "engine/render/MinimapView.h"
#include "engine/render/ModelRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UiDrawer.h"
#include "engine/render/UiPainter.h"
#include "engine/render/WarmUp.h"
#include "engine/render/WorldPass.h"
#include "engine/scene/SceneManager.h"

namespace stripes {
namespace {

// Seen from here when a scene has no camera: the menus' 3D backdrop still shows.
const Vec3 kDefaultEye(0.f, 2.f, -10.f);
// How much of a frame readies later ones (at least one piece of work runs).
constexpr double kWarmUpMilliseconds = 3.0;

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

// Everything that holds GL objects, made once the context is current.
struct RendererState {
    // Members are made in the order they are declared, not the order listed here: textures must
    // come before the scene and the UI, and the font before its texture.
    RendererState(World& world, Window& window, std::unique_ptr<FontAtlas> baked)
        : font(std::move(baked)),
          fontTexture(uploadAtlas(*font)),
          scene(textures, kGlslDialect),
          uiProgram(shaderSource("ui"), kGlslDialect),
          painter(uiProgram),
          ui(textures, *font, {fontTexture, textures.fieldSampler()}, minimaps),
          overlay(world, window, kGlslDialect) {}
    // Runs before the members go, so the font's texture is deleted by hand while the rest clean up
    // after themselves.
    ~RendererState() { glDeleteTextures(1, &fontTexture); }

    TextureCache textures;
    std::unique_ptr<FontAtlas> font;
    GLuint fontTexture;
    WorldPass scene;
    GlProgram uiProgram;
    UiPainter painter;
    // Declared before `ui`, whose constructor is handed it.
    MinimapView minimaps;
    UiDrawer ui;
    DebugOverlay overlay;
    RenderTarget frame;
    WarmUp warmUp;
    long framesDrawn = 0;
    // Refs rather than pointers, so a model destroyed in the meantime tests as null and is dropped
    // in the next frame.
    std::vector<Ref<ModelRenderer>> models;
    // What the UI drew in the last frame, refilled each frame.
    std::vector<DrawnUi> drawn;
    std::filesystem::path screenshotFolder = ".";
    int screenshotsTaken = 0;
    std::chrono::steady_clock::time_point lastFrame = std::chrono::steady_clock::now();
};

namespace {

void collectModels(Object& o, Renderer& renderer) {
    for (ModelRenderer* m : o.getAll<ModelRenderer>()) {
        // Disabled ones are passed over; they join through onEnable() when they are switched on.
        if (m->isActiveAndEnabled())
            renderer.add(*m);
    }
    for (auto& child : o.children())
        collectModels(*child, renderer);
}

}  // namespace

Renderer::Renderer(World& world, Window& window)
    : Renderer(world, window,
               std::make_unique<FontAtlas>(FontAtlas::regularFile(), FontAtlas::boldFile())) {
}

Renderer::Renderer(World& world, Window& window, std::unique_ptr<FontAtlas> font)
    : world_(world), window_(window) {
    // Comes first, as add() writes into it, both from the collecting below and from components
    // once the service is provided.
    state_ = std::make_unique<RendererState>(world, window, std::move(font));
    // Models that were enabled before there was a renderer to join.
    for (auto& root : world_.roots())
        collectModels(*root, *this);
    world_.addSystem(*this, SystemOrder::Render);
    world_.provide<Renderer>(*this);
}

Renderer::~Renderer() {
    // The state is freed only after this body, so the world stops calling render() and handing out
    // the service while it still exists.
    world_.removeSystem(*this);
    world_.withdraw<Renderer>(*this);
}

Renderer* Renderer::of(World& world) {
    return world.service<Renderer>();
}

void Renderer::add(ModelRenderer& model) {
    auto& models = state_->models;
    const auto ref = model.refAs(&model);
    // A model may come both from the constructor's walk and from onEnable(); listed twice, it
    // would be drawn twice.
    if (std::find(models.begin(), models.end(), ref) == models.end())
        models.push_back(ref);
}

// Removing a model that is not in the list does nothing.
void Renderer::remove(ModelRenderer& model) {
    std::erase_if(state_->models,
                  [&model](const Ref<ModelRenderer>& r) { return r.unsafeGet() == &model; });
}

bool Renderer::overlayShown() const {
    return state_->overlay.shown();
}

void Renderer::showOverlay(bool shown) {
    state_->overlay.show(shown);
}

const std::vector<DrawnUi>& Renderer::drawnUi() const {
    return state_->drawn;
}

void Renderer::setScreenshotFolder(std::filesystem::path folder) {
    state_->screenshotFolder = std::move(folder);
}

// Reads the pixels back from the GPU, which makes the CPU wait for the drawing to finish. Before
// the first frame the size is 0 x 0 and the pixels are empty.
Capture Renderer::capture() const {
    const RenderTarget& frame = state_->frame;
    return {frame.width(), frame.height(), frame.read()};
}

bool Renderer::screenshot(const std::filesystem::path& file) {
    const Capture shot = capture();
    if (shot.rgba.empty()) {
        Log::warn("No frame has been drawn yet; no screenshot written to " + file.string());
        return false;
    }
    std::error_code error;
    // A failure here is not reported by itself: the write below then fails and is logged. A bare
    // file name has no folder to make.
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), error);
    if (!stbi_write_png(file.c_str(), shot.width, shot.height, 4, shot.rgba.data(),
                        shot.width * 4)) {
        Log::warn("Could not write the screenshot " + file.string());
        return false;
    }
    Log::info("Screenshot written to " + file.string());
    return true;
}

void Renderer::render(World& world) {
    // A frame that ends by changing scenes draws nothing: the picture of the scene it leaves
    // stays on screen, and the load has the frame's time to itself.
    if (const SceneManager* scenes = world.service<SceneManager>(); scenes && scenes->loadPending())
        return;
    RendererState& s = *state_;
    const auto started = std::chrono::steady_clock::now();
    // Measured between frames that draw. Frames skipped above do not move lastFrame, so the first
    // one after a load counts the whole wait.
    const float frameSeconds = std::chrono::duration<float>(started - s.lastFrame).count();
    s.lastFrame = started;
    // Until this frame is done, its cost is the last frame's (the inspector shows it).
    stats_ = FrameStats{.cpuMilliseconds = stats_.cpuMilliseconds};

    const Input* input = world.service<Input>();
    if (input && input->pressed(Key::F1))
        s.overlay.show(!s.overlay.shown());

    // At least 1, so that a minimised window does not make the aspect divide by zero.
    const int width = std::max(window_.width(), 1);
    const int height = std::max(window_.height(), 1);
    s.frame.ensure(width, height);
    // Needed every frame: ensure() binds nothing when the target is unchanged, and the last frame
    // ended on the window.
    s.frame.bind();
    // Out of sight in one corner pixel, which the clear then paints over.
    // Not in the first frame, which carries the driver's own start and the first screen.
    if (s.framesDrawn++ > 0)
        s.scene.queueWarmUp(world, s.warmUp);
    if (!s.warmUp.empty()) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 1, 1);
        s.warmUp.run(kWarmUpMilliseconds);
    }
    // The scissor limits clears too: left on, only the corner pixel would be cleared and drawn.
    glDisable(GL_SCISSOR_TEST);
    // In the horizon's colour, for whatever the world leaves uncovered.
    glClearColor(lighting_.skyHorizon.x, lighting_.skyHorizon.y, lighting_.skyHorizon.z, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const float aspect = float(width) / float(height);
    const Object* camera = findMainCamera(world);
    const CameraView view = camera
                                ? CameraView::perspective(camera->transform().position(),
                                                          camera->transform().rotation(), aspect)
                                : CameraView::perspective(kDefaultEye, identityRotation(), aspect);
    // Before gathering, so the scene is handed only models that still exist.
    std::erase_if(s.models, [](const Ref<ModelRenderer>& r) { return !r; });
    s.scene.gather(world, s.models);
    s.scene.draw(view, lighting_, float(world.clock().unscaledTime()), {}, stats_);
    // After gather(), since it compares the ground just gathered with the one in its picture, and
    // before the UI, which can then show a picture finished in this very frame.
    s.minimaps.update(s.scene, lighting_, stats_);
    // The minimap may have bound its own target and a smaller viewport; this brings both back for
    // the UI.
    s.frame.bind();

    s.drawn.clear();
    s.painter.begin({s.textures.white(), s.textures.uiSampler()});
    // Only collects quads in the painter; flush() below draws them, so blending needs to be on
    // just around that.
    s.ui.draw(world, s.painter, s.drawn);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    s.painter.flush(Vec2(float(width), float(height)));
    glDisable(GL_BLEND);
    // Read after the flush, when the painter's counts for this frame are complete.
    stats_.uiQuads = s.painter.quads();
    stats_.drawCalls += s.painter.drawCalls();

    // After the counts, so it shows this frame's, beside the CPU time of the last one.
    s.overlay.draw(stats_, frameSeconds);
    if (input && input->pressed(Key::F12)) {
        // The counter keeps apart two screenshots taken within the same second.
        const std::string name =
            "stripes-" + timestamp() + "-" + std::to_string(++s.screenshotsTaken) + ".png";
        // Taken after the overlay is drawn, so the picture includes it when shown, and read from
        // the offscreen target before the copy to the window.
        screenshot(s.screenshotFolder / name);
    }
    s.frame.blitToScreen(width, height);
    window_.swap();
    // Covers the whole call, so time spent in a screenshot or waiting in swap() counts too.
    stats_.cpuMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
}

}  // namespace stripes
