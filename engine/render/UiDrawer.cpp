/*
 * Turns the object tree into one frame's queue of shapes. draw() works out which buttons the
 * pointers hold or hover over, gathers and sorts the outermost canvases, then walks each with
 * visit(), which hands active objects to drawObject(). The image, raw image, minimap and text
 * steps queue into the painter and append to the drawn list, so queue order is paint order and
 * later things cover earlier ones. These steps rely on the world, painter and list pointers that
 * draw() sets first.
 */
#include "engine/render/UiDrawer.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gameplay/Minimap.h"
#include "engine/gameplay/MinimapMarker.h"
#include "engine/input/Input.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/MinimapView.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/PlaceholderTexture.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAssets.h"
#include "engine/ui/UiRect.h"

namespace stripes {
namespace {

Vec4 toVec4(const Color& c) {
    return Vec4(c.r, c.g, c.b, c.a);
}

// Alpha is kept and each channel stops at 1: lightening 0.95 by 1.1 gives 1, not 1.045.
Vec4 shade(Vec4 c, float by) {
    return Vec4(glm::min(Vec3(c) * by, Vec3(1.f)), c.w);
}

// The joystick an object draws a part of: its ring (the "Background" child, or the joystick
// itself without one) or its knob (the ring's "Handle" child).
enum class StickPart { None, Ring, Knob };

// A joystick with a "Background" child is no part itself, so its own image is drawn like any
// other. The knob may hang directly under the joystick or one level down, under the ring.
StickPart stickPart(const Object& o) {
    const Object* parent = o.parent();
    if (o.get<Joystick>() && !o.findChild("Background"))
        return StickPart::Ring;
    if (o.name() == "Background" && parent && parent->get<Joystick>())
        return StickPart::Ring;
    if (o.name() == "Handle" && parent &&
        (parent->get<Joystick>() || (parent->name() == "Background" && parent->parent() &&
                                     parent->parent()->get<Joystick>()))) {
        return StickPart::Knob;
    }
    return StickPart::None;
}

// Looks one level up only: a label nested deeper under a button does not count.
bool onButton(const Object& o) {
    return o.get<Button>() || (o.parent() && o.parent()->get<Button>());
}

}  // namespace

UiDrawer::UiDrawer(TextureCache& textures, const FontAtlas& font, UiTexture atlas,
                   MinimapView& minimaps)
    : textures_(textures), font_(font), atlas_(atlas), minimaps_(minimaps) {
}

UiTexture UiDrawer::texture(GLuint id) const {
    return {id, textures_.uiSampler()};
}

void UiDrawer::draw(World& world, UiPainter& painter, std::vector<DrawnUi>& drawn) {
    world_ = &world;
    painter_ = &painter;
    drawn_ = &drawn;
    // These are bare pointers to buttons, so they are found afresh for each frame and not carried
    // over from the last one.
    held_.clear();
    hovered_ = nullptr;
    const EventSystem* events = world.service<EventSystem>();
    const Input* input = world.service<Input>();
    if (events && input) {
        for (const Input::Pointer& p : input->pointers()) {
            const Button* b = events->hitTest(p.position);
            if (!b)
                continue;
            if (p.held) {
                held_.push_back(b);
            } else if (p.id == Input::kMouse) {
                // Only the mouse can hover; a finger that is not held marks nothing.
                hovered_ = b;
            }
        }
    }
    // The outermost canvases, each with everything under it, lowest sorting order first.
    std::vector<std::pair<Object*, const Canvas*>> canvases;
    // The search stops at an enabled canvas: those nested in it are painted in place by visit(),
    // and their own sorting order is not used. A disabled canvas is searched through, so an
    // enabled one below it counts as outermost.
    std::function<void(Object&)> find = [&](Object& o) {
        if (!o.activeInHierarchy() || o.destroyed())
            return;
        if (const Canvas* c = o.get<Canvas>(); c && c->enabled()) {
            canvases.emplace_back(&o, c);
            return;
        }
        for (auto& child : o.children())
            find(*child);
    };
    for (auto& root : world.roots())
        find(*root);
    // The sort must be stable to keep equal orders as the walk found them: orders 1, 0, 1 paint
    // the second canvas, then the first, then the third.
    std::stable_sort(canvases.begin(), canvases.end(), [](const auto& a, const auto& b) {
        return a.second->sortingOrder < b.second->sortingOrder;
    });
    for (const auto& [object, canvas] : canvases)
        visit(*object, canvas);
}

void UiDrawer::visit(Object& o, const Canvas* canvas) {
    if (!o.activeInHierarchy() || o.destroyed())
        return;
    // A nested canvas takes over for its subtree, bringing its own scale factor; a disabled one
    // leaves the outer canvas in force.
    if (const Canvas* c = o.get<Canvas>(); c && c->enabled())
        canvas = c;
    if (canvas)
        drawObject(o, *canvas);
    // This test follows drawObject(), so other graphics on the same object are still drawn and
    // only its subtree is left out.
    if (const Image* image = o.get<Image>(); image && image->childrenFollow && !image->enabled())
        return;
    for (auto& child : o.children())
        visit(*child, canvas);
}

void UiDrawer::drawObject(Object& o, const Canvas& canvas) {
    UiRect* rect = o.get<UiRect>();
    // A canvas covers the screen whether or not it has a rectangle of its own.
    if (!rect && &o != &canvas.object())
        return;
    const ScreenRect r = rect ? rect->screenRect() : ScreenRect{Vec2(0.f), canvas.screenSize()};
    const float scale = canvas.scaleFactor();
    // When one object has several graphics, this order stacks them, with the text on top.
    drawImage(o, r, scale);
    drawRawImage(o, r);
    drawMinimap(o, r, scale);
    drawText(o, r, scale);
}

// Not interactable wins over held, and held over hovered. Fading moves each channel 60% of the way
// to the average: (0.9, 0.6, 0.3) becomes (0.72, 0.6, 0.48), and alpha 1 becomes 0.6. Only
// graphics on the button's own object are tinted, not its children's.
Vec4 UiDrawer::buttonTint(const Object& o, Vec4 color) const {
    const Button* b = o.get<Button>();
    if (!b || !b->isActiveAndEnabled())
        return color;
    if (!b->interactable) {
        const float grey = (color.x + color.y + color.z) / 3.f;
        return Vec4(glm::mix(Vec3(color), Vec3(grey), 0.6f), color.w * 0.6f);
    }
    if (std::find(held_.begin(), held_.end(), b) != held_.end())
        return shade(color, 0.7f);
    if (b == hovered_)
        return shade(color, 1.1f);
    return color;
}

void UiDrawer::drawImage(Object& o, const ScreenRect& r, float scale) {
    const Image* image = o.get<Image>();
    if (!image || !image->enabled())
        return;
    const Vec4 color = buttonTint(o, toVec4(image->color));
    const std::shared_ptr<Texture>& sprite = image->sprite;
    const bool painted = sprite && sprite->hasPixels();
    const StickPart part = painted ? StickPart::None : stickPart(o);
    DrawnUi::Kind kind = DrawnUi::Kind::Image;
    if (part != StickPart::None) {
        // Half the shorter side, so the circle fits: a 200 by 120 rectangle gives a radius of 60.
        const float radius = std::min(r.size().x, r.size().y) * 0.5f;
        if (part == StickPart::Ring) {
            painter_->disc(r.centre(), radius, Vec4(Vec3(color) * 0.2f, color.w * 0.35f));
            painter_->ring(r.centre(), radius, 0.9f, color);
        } else {
            painter_->disc(r.centre(), radius, color);
            painter_->ring(r.centre(), radius, 0.82f, shade(color, 0.75f));
        }
        kind = DrawnUi::Kind::Joystick;
    } else if (painted && image->slicePixels > 0.f && image->sliceUnits > 0.f) {
        drawSliced(*image, r, scale, color);
    } else if (painted) {
        painter_->image(r, texture(textures_.get(sprite)), color);
    } else if (sprite) {
        // The corner radius is a fifth of the shorter side, at most 24 canvas units. At scale 2
        // the cap is 48 pixels, so a 400 by 300 panel gets 48 and not 60.
        const Vec4 base = toVec4(placeholderColor(sprite->name())) * color;
        const float radius = std::min(r.size().x, r.size().y) * 0.2f;
        painter_->roundedRect(r, std::min(radius, 24.f * scale), shade(base, 1.08f),
                              shade(base, 0.86f));
    } else {
        painter_->rect(r, color);
    }
    // Listed whichever way it was painted, even when its colour is fully transparent and the
    // painter queues nothing.
    drawn_->push_back({kind, o.ref(), r, {}});
}

// slicePixels measures the border in the sprite, sliceUnits its thickness on the canvas. A
// 64-pixel square sprite with 16 and 20 at scale 2 shows its outer quarter (uv 0.25) as a 40-pixel
// border, and the middle stretches over what remains.
void UiDrawer::drawSliced(const Image& image, const ScreenRect& r, float scale, Vec4 color) {
    const Texture& sprite = *image.sprite;
    const UiTexture t = texture(textures_.get(image.sprite));
    // Border thickness on screen, at most half the rectangle each way.
    const Vec2 edge = glm::min(Vec2(image.sliceUnits * scale), r.size() * 0.5f);
    // Capped at half the sprite, so the borders from opposite sides cannot cross.
    const Vec2 uvEdge = glm::min(
        Vec2(image.slicePixels) / Vec2(float(sprite.width()), float(sprite.height())), Vec2(0.5f));
    const float xs[4] = {r.min.x, r.min.x + edge.x, r.max.x - edge.x, r.max.x};
    const float ys[4] = {r.min.y, r.min.y + edge.y, r.max.y - edge.y, r.max.y};
    const float us[4] = {0.f, uvEdge.x, 1.f - uvEdge.x, 1.f};
    const float vs[4] = {0.f, uvEdge.y, 1.f - uvEdge.y, 1.f};  // rows run bottom to top
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const ScreenRect cell{{xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}};
            // When the border is capped, the middle collapses: a 60-pixel height with a 40-pixel
            // border gets two rows of 30 and none between.
            if (cell.size().x <= 0.f || cell.size().y <= 0.f)
                continue;
            // Row 0 is the bottom one, while image() takes the top-left uv first, hence row + 1
            // before row.
            painter_->image(cell, t, color, Vec2(us[col], vs[row + 1]), Vec2(us[col + 1], vs[row]));
        }
    }
}

void UiDrawer::drawRawImage(Object& o, const ScreenRect& r) {
    const RawImage* raw = o.get<RawImage>();
    if (!raw || !raw->enabled())
        return;
    const Vec4 color = buttonTint(o, toVec4(raw->color));
    if (raw->texture) {
        // A texture without pixels needs no case here, since the cache returns its placeholder.
        painter_->image(r, texture(textures_.get(raw->texture)), color);
    } else {
        painter_->rect(r, color);
    }
    drawn_->push_back({DrawnUi::Kind::RawImage, o.ref(), r, {}});
}

void UiDrawer::drawText(Object& o, const ScreenRect& r, float scale) {
    const Text* text = o.get<Text>();
    if (!text || !text->enabled() || text->text.empty())
        return;
    // Compared in canvas units, before scaling, so the screen's resolution does not change the
    // face.
    const bool bold = onButton(o) || float(text->fontSize) >= kBoldFromSize;
    const TextBlock block = layoutText(font_, bold ? FontFace::Bold : FontFace::Regular, text->text,
                                       float(text->fontSize) * scale, r, text->alignment);
    painter_->text(block, atlas_, toVec4(text->color));
    // Lists the ink and not the rectangle, since text may fill little of it or run outside; text
    // that yields no glyphs is not listed.
    if (!block.glyphs.empty())
        drawn_->push_back({DrawnUi::Kind::Text, o.ref(), block.ink, text->text});
}

void UiDrawer::drawMinimap(Object& o, const ScreenRect& r, float scale) {
    const Minimap* map = o.get<Minimap>();
    if (!map || !map->isActiveAndEnabled())
        return;
    const float side = std::min(r.size().x, r.size().y);
    // The largest centred square: a 300 by 200 rectangle gives a side of 200.
    const ScreenRect square{r.centre() - side * 0.5f, r.centre() + side * 0.5f};
    if (const auto part = minimaps_.part(*map, textures_.uiSampler())) {
        painter_->imageDisc(square, part->texture, Vec4(1.f), part->uvCentre, part->uvRadius);
    } else {
        painter_->disc(square.centre(), side * 0.5f, Vec4(0.22f, 0.34f, 0.2f, 1.f));
    }
    // Queued after the picture to cover its edge, and before the markers so that they lie over the
    // rim.
    painter_->ring(square.centre(), side * 0.5f, 0.95f, Vec4(0.1f, 0.1f, 0.1f, 0.85f));

    const ModelLibrary* library = ModelLibrary::of(*world_);
    const UiAssets* assets = world_->service<UiAssets>();
    for (const MinimapBlip& blip : map->markers()) {
        const MinimapMarker& m = *blip.marker;
        // Offsets are in map radii: with a side of 200, (0.5, 0) lands 50 pixels right of the
        // centre, and a length of 1 lands on the rim.
        const Vec2 at = square.centre() + blip.offset * side * 0.5f;
        const float half = m.size * scale * 0.5f;
        const Vec4 color(m.color, 1.f);
        std::shared_ptr<Texture> icon;
        // The UI assets are asked only when the world has no model library, not when the library
        // lacks the icon.
        if (!m.icon.empty())
            icon = library ? library->texture(m.icon) : assets ? assets->texture(m.icon) : nullptr;
        if (icon && icon->hasPixels()) {
            painter_->image({at - half, at + half}, texture(textures_.get(icon)), color);
        } else {
            // The dark disc shows as an outline around the smaller coloured one: a half size of 12
            // leaves 3 pixels.
            painter_->disc(at, half, Vec4(0.05f, 0.05f, 0.05f, 0.8f));
            painter_->disc(at, half * 0.75f, color);
        }
    }
    drawn_->push_back({DrawnUi::Kind::Minimap, o.ref(), square, {}});
}

}  // namespace stripes
