/*
 * Gives a world its application services: platform, links and background state. The constructor
 * registers the object with the world and the destructor withdraws it, so the world must outlive
 * it. Links are recorded first, then go to the browser or to a spawned opener program.
 */
#include "engine/platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Log.h"
#include "engine/core/World.h"

extern char** environ;

namespace stripes {

PlatformKind platformFromName(const std::string& name) {
    if (name == "android")
        return PlatformKind::Android;
    if (name == "iphone")
        return PlatformKind::IPhone;
    // Any other name, not just "desktop", counts as desktop.
    return PlatformKind::Desktop;
}

const char* platformName(PlatformKind kind) {
    switch (kind) {
        case PlatformKind::Android:
            return "android";
        case PlatformKind::IPhone:
            return "iphone";
        case PlatformKind::Desktop:
            break;
    }
    return "desktop";
}

Application::Application(World& world, PlatformKind platform, std::string identifier,
                         std::vector<std::string> urlOpener)
    : world_(world),
      platform_(platform),
      identifier_(std::move(identifier)),
      opener_(std::move(urlOpener)) {
    world_.provide<Application>(*this);
}

Application::~Application() {
    world_.withdraw<Application>(*this);
}

Application* Application::of(World& world) {
    return world.service<Application>();
}

const char* Application::engineVersion() {
    return "1.0.0";
}

bool Application::openUrl(const std::string& url) {
    opened_.push_back(url);
    Log::info("Opening link " + url);
#ifdef __EMSCRIPTEN__
    // In a browser a link opens in a new tab, the game's page stays.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
    return true;
#endif
    // Without an opener, recording the link already counts as success.
    if (opener_.empty())
        return true;
    std::vector<std::string> words = opener_;
    words.push_back(url);
    // The pointers refer into `words`, so they are taken only after the URL is added: growing the
    // vector could move its strings.
    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back(w.data());
    // The spawn call finds the end of the arguments by this null.
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Looks the program up in PATH and returns an error number, with 0 for success.
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        Log::warn("Could not start the link opener " + opener_.front());
        return false;
    }
    // The opener hands the link to the desktop and exits; reap it so no zombie is left.
    int status = 0;
    waitpid(pid, &status, 0);
    // An opener ended by a signal counts as a failure, as does a non-zero exit code.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Application::setInBackground(bool background) {
    if (background == background_)
        return;
    // Stored before the world is told, so code run by that call already sees the new state through
    // inBackground().
    background_ = background;
    world_.applicationPause(background);
}

}  // namespace stripes
