/*
 * Opens links through the platform's application service, either directly or by settings key.
 * Whatever is missing is logged and nothing opens.
 */
#include "game/frontend/Links.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"

namespace stripes {

void Links::open(World& world, const std::string& url) {
    Application* app = Application::of(world);
    if (!app) {
        Log::warn("No application service; link " + url + " not opened");
        return;
    }
    app->openUrl(url);
}

void Links::openSetting(World& world, std::string_view key) {
    const auto url = Settings::of(world).get(key);
    // An absent key and an empty value are treated alike.
    if (!url || url->empty()) {
        Log::warn("No " + std::string(key) + " in the settings; nothing opened");
        return;
    }
    open(world, *url);
}

}  // namespace stripes
