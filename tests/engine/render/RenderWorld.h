#pragma once
// A world that draws: a hidden window with its OpenGL context, input, the UI's event system
// and the renderer, plus helpers to build UI and scenery and to look at the pixels. Tests
// that use it skip when no display can be opened (run them under xvfb-run).
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace stripes::test {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

class RenderWorld : public ::testing::Test {
  protected:
    // Opens the window at this size, and the renderer unless told not to; skips the test
    // without a display.
    void open(int width = 1280, int height = 720, bool withRenderer = true) {
        Log::setStderr(false);
        input = std::make_unique<Input>(world);
        events = std::make_unique<EventSystem>(world);
        try {
            WindowOptions options;
            options.width = width;
            options.height = height;
            options.hidden = true;
            options.vsync = false;
            window = std::make_unique<Window>(world, options);
        } catch (const WindowError& e) {
            GTEST_SKIP() << "no display: " << e.what();
        }
        if (withRenderer)
            renderer = std::make_unique<Renderer>(world, *window);
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
        Log::setStderr(true);
    }
    void frame() {
        window->pumpEvents();
        world.frame(1.f / 60.f);
        shot = renderer->capture();
    }

    // The pixel at (x, y) in screen pixels, y up as the UI counts.
    Rgb pixel(int x, int y) const {
        const int row = shot.height - 1 - y;
        const std::uint8_t* p = &shot.rgba[(size_t(row) * size_t(shot.width) + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    Rgb pixel(Vec2 at) const { return pixel(int(at.x), int(at.y)); }

    Object& canvas(float matchWidthOrHeight = 0.5f) {
        Object& c = world.create("Canvas");
        c.add<Canvas>().matchWidthOrHeight = matchWidthOrHeight;
        world.awaken(c);
        return c;
    }
    // A UI object under `parent` with a rectangle anchored at `anchor` (min and max alike).
    Object& rect(Object& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
        Object& o = world.create(name, &parent);
        UiRect& r = o.add<UiRect>();
        r.anchorMin = r.anchorMax = r.pivot = anchor;
        r.anchoredPosition = position;
        r.sizeDelta = size;
        r.refresh();
        return o;
    }
    Image& image(Object& o, Color color) {
        Image& i = o.add<Image>();
        i.color = color;
        return i;
    }
    Text& text(Object& o, std::string s, int size, TextAlignment alignment) {
        Text& t = o.add<Text>();
        t.text = std::move(s);
        t.fontSize = size;
        t.alignment = alignment;
        t.color = Color{1.f, 1.f, 1.f, 1.f};
        return t;
    }
    Object& camera(Vec3 position, Quat rotation = identityRotation()) {
        Object& c = world.create("Main Camera");
        c.setTag("MainCamera");
        c.transform().setPosition(position);
        c.transform().setRotation(rotation);
        world.awaken(c);
        return c;
    }

    World world;
    std::unique_ptr<Input> input;
    std::unique_ptr<EventSystem> events;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    Capture shot;
};

// Close enough, channel by channel.
inline bool near(Rgb a, Rgb b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

inline int brightness(Rgb c) {
    return c.r + c.g + c.b;
}

}  // namespace stripes::test

// Opens the render world or ends the test as skipped.
#define STRIPES_OPEN_OR_SKIP(...) \
    do {                          \
        open(__VA_ARGS__);        \
        if (IsSkipped())          \
            return;               \
    } while (0)
