#pragma once
// Paints every active Canvas's UI, canvases by their sorting order (equal orders in hierarchy
// order) and within one in hierarchy order (a parent under its children, earlier siblings
// under later ones), each graphic in its rectangle as the anchors lay it out:
//   - Image: its sprite tinted by its colour (in nine slices when it says so); a plain
//     colour without a sprite; a sprite without pixels yet as a rounded panel in the colour
//     of its name;
//   - RawImage: its texture (an ad's picture), or its colour while it has none;
//   - Text: in DejaVu Sans, bold for button labels and headings (36 units and up);
//   - Button: its graphic darkened while a finger or the mouse holds it, lightened under the
//     mouse, faded when it is not interactable;
//   - Joystick: a ring and a knob (unless the art gives them sprites with pixels);
//   - Minimap: the view from above, cut to a disc, with its markers.
#include <vector>

#include "engine/render/DrawnUi.h"
#include "engine/render/UiPainter.h"

namespace stripes {

class Button;
class Canvas;
class FontAtlas;
class Image;
class MinimapView;
class Object;
class TextureCache;
class World;

class UiDrawer {
  public:
    static constexpr float kBoldFromSize = 36.f;

    UiDrawer(TextureCache& textures, const FontAtlas& font, UiTexture atlas, MinimapView& minimaps);

    // Queues the frame's UI into `painter` and lists what it drew in `drawn`.
    void draw(World& world, UiPainter& painter, std::vector<DrawnUi>& drawn);

  private:
    void visit(Object& object, const Canvas* canvas);
    void drawObject(Object& object, const Canvas& canvas);
    void drawImage(Object& object, const ScreenRect& rect, float scale);
    void drawSliced(const Image& image, const ScreenRect& rect, float scale, Vec4 color);
    void drawRawImage(Object& object, const ScreenRect& rect);
    void drawText(Object& object, const ScreenRect& rect, float scale);
    void drawMinimap(Object& object, const ScreenRect& rect, float scale);
    Vec4 buttonTint(const Object& object, Vec4 color) const;
    UiTexture texture(GLuint id) const;

    TextureCache& textures_;
    const FontAtlas& font_;
    UiTexture atlas_;
    MinimapView& minimaps_;
    // Per frame.
    World* world_ = nullptr;
    UiPainter* painter_ = nullptr;
    std::vector<DrawnUi>* drawn_ = nullptr;
    std::vector<const Button*> held_;
    const Button* hovered_ = nullptr;
};

}  // namespace stripes
