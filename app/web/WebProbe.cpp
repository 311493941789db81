#include "app/web/WebProbe.h"

#include <emscripten.h>

#include <cstdio>
#include <string>

#include "app/Runtime.h"
#include "app/drive/Driver.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiRect.h"
#include "game/player/ThirdPersonUserControl.h"

namespace stripes {
namespace {

Runtime* probed = nullptr;
std::string answer;

float screenHeight() {
    const Input* input = probed->world().service<Input>();
    return input ? input->screenSize().y : 0.f;
}

// A rectangle as [left, top, right, bottom] from the top left.
std::string rectJson(const ScreenRect& r) {
    const float h = screenHeight();
    char text[128];
    std::snprintf(text, sizeof text, "[%.1f,%.1f,%.1f,%.1f]", r.min.x, h - r.max.y, r.max.x,
                  h - r.min.y);
    return text;
}

const char* reply(std::string text) {
    answer = std::move(text);
    return answer.c_str();
}

// Where a button is on screen, or "null" when there is none.
const char* replyWithPlace(const Object* button) {
    UiRect* rect = button ? button->get<UiRect>() : nullptr;
    return reply(rect ? rectJson(rect->screenRect()) : "null");
}

}  // namespace

void setProbedRuntime(Runtime* runtime) {
    probed = runtime;
}

}  // namespace stripes

using namespace stripes;

extern "C" {

// The button bound to that operation (and argument, unless negative) that a tap would press.
EMSCRIPTEN_KEEPALIVE const char* stripes_probe_button(const char* operation, int argument) {
    if (!probed)
        return reply("null");
    Driver driver(probed->world());
    std::optional<int> which;
    if (argument >= 0)
        which = argument;
    return replyWithPlace(driver.buttonFor(operation, which));
}

// The close button of a full-screen ad, once it may be closed.
EMSCRIPTEN_KEEPALIVE const char* stripes_probe_ad_close() {
    if (!probed)
        return reply("null");
    return replyWithPlace(Driver(probed->world()).adCloseButton());
}

// The HUD's joystick: its touch area and its ring (centre and radius).
EMSCRIPTEN_KEEPALIVE const char* stripes_probe_joystick() {
    if (!probed)
        return reply("null");
    Driver driver(probed->world());
    ThirdPersonUserControl* tiger = driver.tiger();
    Joystick* stick = tiger ? tiger->joystick.get() : nullptr;
    UiRect* area = stick ? stick->object().get<UiRect>() : nullptr;
    Object* ringObject = stick ? stick->object().findChild("Background") : nullptr;
    UiRect* ring = ringObject ? ringObject->get<UiRect>() : area;
    if (!area || !ring || !stick->object().activeInHierarchy())
        return reply("null");
    const ScreenRect r = ring->screenRect();
    char text[128];
    std::snprintf(text, sizeof text, "{\"area\":%s,\"ring\":[%.1f,%.1f,%.1f],\"fixed\":%s}",
                  rectJson(area->screenRect()).c_str(), r.centre().x, screenHeight() - r.centre().y,
                  r.size().x * 0.5f, stick->kind == JoystickKind::Fixed ? "true" : "false");
    return reply(text);
}

// Which way to push the stick (x right, y up the screen) to walk the tiger toward the
// nearest active object with that tag, along the navigation mesh; and how far it is.
EMSCRIPTEN_KEEPALIVE const char* stripes_probe_toward(const char* tag) {
    if (!probed)
        return reply("null");
    Driver driver(probed->world());
    ThirdPersonUserControl* tiger = driver.tiger();
    Object* target = driver.nearest(tag);
    if (!tiger || !target)
        return reply("null");
    const Vec3 from = tiger->transform().position();
    const Vec3 to = target->transform().position();
    Vec3 way = to - from;
    const float distance = glm::length(Vec3(way.x, 0.f, way.z));
    if (const NavigationSystem* nav = probed->world().service<NavigationSystem>();
        nav && distance > 6.f) {
        const auto corners = nav->findPath(from, to);
        if (!corners.empty())
            way = corners.front() - from;
    }
    const Vec2 stick = driver.stickToward(way);
    char text[128];
    std::snprintf(text, sizeof text, "{\"stick\":[%.3f,%.3f],\"distance\":%.2f}", stick.x, stick.y,
                  distance);
    return reply(text);
}

// A saved value, or the default when it was never written.
EMSCRIPTEN_KEEPALIVE int stripes_pref(const char* key, int fallback) {
    PreferencesStore* store = probed ? probed->world().service<PreferencesStore>() : nullptr;
    return store ? store->getInt(key, fallback) : fallback;
}

}  // extern "C"
