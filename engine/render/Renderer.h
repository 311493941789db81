#pragma once
// The render step of the frame, on OpenGL 3.3 core (the same shaders build as GLES 3.0 for
// phones). Each frame, into an offscreen image the size of the window:
//   1. the sky gradient with the sun,
//   2. the terrains (TerrainCollider height fields), lit by the sun and the ambient light,
//   3. every enabled ModelRenderer, posed, lit, with a soft shadow below it,
//   4. every WaterSurface, with moving waves,
//   5. distance fog on all of the above, seen from the object tagged "MainCamera",
//   6. every active Canvas's UI by the canvases' sorting order (the ad screen's canvas comes
//      last), in hierarchy order within each, with the minimap in its Minimap's rectangle,
//   7. the debug overlay (F1),
// then copies it to the window and presents it. F12 writes a screenshot.
//
// Shadows are soft discs on the ground under each model that casts one: they read clearly
// on a phone screen, cost next to nothing on phone GPUs and on software renderers, and never
// show the acne and swimming edges of a low-resolution shadow map.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/System.h"
#include "engine/render/DrawnUi.h"
#include "engine/render/FrameStats.h"
#include "engine/render/Lighting.h"

namespace stripes {

class FontAtlas;
class ModelRenderer;
class Window;
class World;
struct RendererState;

// A frame as pixels: RGBA8, rows top to bottom, opaque.
struct Capture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

class Renderer : public System {
  public:
    // Needs the window's OpenGL context to be current (it is after the window is made); the
    // window must outlive the renderer. Throws std::runtime_error when the context cannot
    // run the shaders or the fonts cannot be read.
    Renderer(World& world, Window& window);
    // Draws text with `font`, baked beforehand (FontAtlas::bakeAhead).
    Renderer(World& world, Window& window, std::unique_ptr<FontAtlas> font);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Null in a world without one (headless).
    static Renderer* of(World& world);

    Lighting& lighting() { return lighting_; }

    // Writes the last frame drawn as a PNG; false (with a warning) when it cannot.
    bool screenshot(const std::filesystem::path& file);
    // Where F12 puts its screenshots (the current directory until set).
    void setScreenshotFolder(std::filesystem::path folder);
    // The last frame drawn (empty before the first).
    Capture capture() const;
    // What the last frame showed of the UI, in drawing order.
    const std::vector<DrawnUi>& drawnUi() const;

    // The debug overlay (F1 toggles it).
    bool overlayShown() const;
    void showOverlay(bool shown);

    const FrameStats& stats() const { return stats_; }

    void render(World& world) override;

    // Called by ModelRenderer from its enable and disable hooks.
    void add(ModelRenderer& model);
    void remove(ModelRenderer& model);

  private:
    World& world_;
    Window& window_;
    Lighting lighting_;
    FrameStats stats_;
    std::unique_ptr<RendererState> state_;
};

}  // namespace stripes
