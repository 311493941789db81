#pragma once
// Loads scenes by name or build index (at the end of the frame), tells subscribers when a
// scene has finished loading, and makes objects from templates.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/LoadContext.h"
#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/scene/BuildOrder.h"

namespace stripes {

class Object;
class SceneReadAhead;
class World;

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
};

class SceneManager : public System {
  public:
    // `assetsRoot` holds scenes/ (with build.json) and templates/.
    SceneManager(World& world, std::filesystem::path assetsRoot);
    SceneManager(World& world, std::filesystem::path assetsRoot, BuildOrder order);
    ~SceneManager() override;

    static SceneManager& of(World& world);

    // Requests a load; it takes effect at the end of the frame. A later request in the same
    // frame replaces an earlier one. A name that is not in the build order is logged.
    void loadScene(const std::string& name);
    void loadScene(int buildIndex);
    // Loads at once (start-up and tests); SceneError when the file is bad. A requested load
    // whose file is bad is a warning instead, and the scene stays as it was.
    void loadNow(int buildIndex);
    // Reads a scene's file ahead, on a worker thread, for a load to come (a loading screen
    // knows what follows it); the load then only builds it. The loaded scene stays read for
    // a reload.
    void prepare(int buildIndex);
    // Whether that scene's file has been read ahead, well or not (for tests).
    bool prepared(int buildIndex) const;

    const SceneInfo& activeScene() const { return active_; }
    const BuildOrder& buildOrder() const { return order_; }
    bool loadPending() const { return pending_.has_value(); }

    // The scene-loaded notification, the start-up scene included.
    using LoadedHandler = std::function<void(const SceneInfo&)>;
    void subscribeLoaded(const void* owner, LoadedHandler handler);
    void unsubscribeLoaded(const void* owner);

    // A template from templates/<name>.json made at a place; null when there is no such
    // template. A broken template file is a SceneError.
    Object* instantiate(const std::string& templateName, const Vec3& position,
                        const Quat& rotation);
    bool hasTemplate(const std::string& templateName) const;
    // What a template file holds, as the list of objects to build; a SceneError naming `file`
    // when it is not one object.
    static Json templateObjects(const Json& templateFile, const std::string& file);

    void endOfFrame(World& world) override;

  private:
    // A scene read and built asleep; the loaded scene is untouched until it is activated.
    struct Built {
        int previous = 0;
        std::vector<Object*> roots;
    };
    Built build(int buildIndex);
    void activate(int buildIndex, const Built& built);
    std::string sceneFile(int buildIndex) const;
    const Json& templateJson(const std::string& name);
    std::string templateFile(const std::string& name) const;

    World& world_;
    std::filesystem::path root_;
    BuildOrder order_;
    SceneInfo active_;
    std::optional<int> pending_;
    int nextSceneId_ = 2;  // 1 is the scene of objects made before the first load
    std::vector<std::pair<const void*, LoadedHandler>> subscribers_;
    std::map<std::string, Json> templates_;
    std::unique_ptr<SceneReadAhead> readAhead_;
};

}  // namespace stripes
