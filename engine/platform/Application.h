#pragma once
// Application services: the running platform, links, quitting, identity, the app moving to
// the background and back.
#include <functional>
#include <string>
#include <vector>

namespace stripes {

class World;

enum class PlatformKind { Desktop, Android, IPhone };

PlatformKind platformFromName(const std::string& name);  // "desktop", "android", "iphone"
const char* platformName(PlatformKind kind);

class Application {
  public:
    // The URL opener receives the URL as one argument of a program, never through a shell.
    // Empty: links are only logged and recorded (headless runs and tests).
    Application(World& world, PlatformKind platform, std::string identifier,
                std::vector<std::string> urlOpener = {});
    ~Application();

    static Application* of(World& world);

    PlatformKind platform() const { return platform_; }
    bool isPhone() const { return platform_ != PlatformKind::Desktop; }

    // Opens a link; true when the opener was started (or links are only recorded).
    bool openUrl(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return opened_; }

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    const std::string& identifier() const { return identifier_; }
    static const char* engineVersion();

    // Focus loss or minimise (true), and the return (false); repeated states are ignored.
    void setInBackground(bool background);
    bool inBackground() const { return background_; }

  private:
    World& world_;
    PlatformKind platform_;
    std::string identifier_;
    std::vector<std::string> opener_;
    std::vector<std::string> opened_;
    bool quitRequested_ = false;
    bool background_ = false;
};

}  // namespace stripes
