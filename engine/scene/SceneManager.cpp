/*
 * Turns load requests into a scene swap and makes objects from templates. A request only records a
 * build index; endOfFrame takes it, builds the new scene asleep beside the loaded one, and
 * activate then unloads the old scene, wakes the new roots and tells the subscribers. A build that
 * fails thus leaves the running scene in place. Scene files come through the read-ahead object,
 * while parsed templates are cached here by name.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/Assets.h"
#include "engine/core/FreedMemory.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneReadAhead.h"
#include "engine/scene/SceneReader.h"

namespace stripes {

// assetsRoot is copied rather than moved here: the order in which arguments are evaluated is
// unspecified, and the third one still reads it.
SceneManager::SceneManager(World& world, std::filesystem::path assetsRoot)
    : SceneManager(world, assetsRoot,
                   BuildOrder::readFile((assetsRoot / "scenes" / "build.json").string())) {
}

// The read-ahead is made from root_, not from the parameter, which has been moved from by then;
// root_ must therefore stay declared before readAhead_.
SceneManager::SceneManager(World& world, std::filesystem::path assetsRoot, BuildOrder order)
    : world_(world),
      root_(std::move(assetsRoot)),
      order_(std::move(order)),
      readAhead_(std::make_unique<SceneReadAhead>(root_)) {
    world_.addSystem(*this, SystemOrder::Scenes);
    world_.provide<SceneManager>(*this);
}

SceneManager::~SceneManager() {
    world_.removeSystem(*this);
    world_.withdraw<SceneManager>(*this);
}

SceneManager& SceneManager::of(World& world) {
    SceneManager* sm = world.service<SceneManager>();
    if (!sm) {
        std::fprintf(stderr, "W fatal: no scene manager in this world\n");
        std::abort();
    }
    return *sm;
}

void SceneManager::loadScene(const std::string& name) {
    if (auto index = order_.indexOf(name)) {
        pending_ = *index;
    } else {
        Log::warn("Scene '" + name + "' is not in the build order; not loaded");
    }
}

void SceneManager::loadScene(int buildIndex) {
    if (buildIndex >= 0 && size_t(buildIndex) < order_.size()) {
        pending_ = buildIndex;
    } else {
        Log::warn("Scene build index " + std::to_string(buildIndex) +
                  " is out of range; not loaded");
    }
}

std::string SceneManager::sceneFile(int buildIndex) const {
    return Assets::file(root_ / "scenes", order_.name(size_t(buildIndex)), ".json", "scene")
        .string();
}

void SceneManager::prepare(int buildIndex) {
    if (buildIndex >= 0 && size_t(buildIndex) < order_.size())
        readAhead_->start(sceneFile(buildIndex));
}

bool SceneManager::prepared(int buildIndex) const {
    return buildIndex >= 0 && size_t(buildIndex) < order_.size() &&
           readAhead_->ready(sceneFile(buildIndex));
}

void SceneManager::loadNow(int buildIndex) {
    activate(buildIndex, build(buildIndex));
}

// The new objects are made under a fresh scene id, so that the old scene can be unloaded by its
// own. With scene 2 loaded, the next build runs as 3 and returns 2 as previous; if making the
// objects fails, 2 becomes active again and a retry runs as 4.
SceneManager::Built SceneManager::build(int buildIndex) {
    const std::string file = sceneFile(buildIndex);
    const std::shared_ptr<const Json> read = readAhead_->take(file);
    const Json& scene = *read;
    if (!scene.is_object() || !scene.contains("objects")) {
        throw SceneError(file + ": field \"objects\": a scene file holds a list of objects");
    }
    Built built;
    built.previous = world_.activeScene();
    world_.setActiveScene(nextSceneId_++);
    try {
        built.roots = SceneReader::build(world_, scene["objects"], file);
    } catch (...) {
        world_.setActiveScene(built.previous);
        throw;
    }
    readAhead_->keepOnly(file);  // for a reload
    return built;
}

void SceneManager::activate(int buildIndex, const Built& built) {
    // The old scene goes first, with its hooks, then the new one wakes up.
    world_.unloadScene(built.previous);
    world_.flushDestroyed();
    // Set before the roots wake, so that code run by their waking already sees the new scene in
    // activeScene().
    active_ = SceneInfo{order_.name(size_t(buildIndex)), buildIndex};
    for (Object* r : built.roots)
        world_.awaken(*r);

    // Handlers may subscribe or unsubscribe while being called, so the loop runs over a copy. An
    // owner removed by an earlier handler is skipped; one added now is first told of the next
    // load.
    auto subscribers = subscribers_;
    for (auto& [owner, handler] : subscribers) {
        const bool stillSubscribed = std::any_of(subscribers_.begin(), subscribers_.end(),
                                                 [o = owner](auto& s) { return s.first == o; });
        if (stillSubscribed)
            handler(active_);
    }
    returnFreedMemory();  // the old scene and the file read
}

void SceneManager::endOfFrame(World&) {
    if (!pending_)
        return;
    const int index = *pending_;
    // Cleared before the build, so that a load requested while the new scene wakes stays pending
    // for the next end of frame.
    pending_.reset();
    Built built;
    try {
        built = build(index);
    } catch (const SceneError& e) {
        // Nothing of it was built; play goes on in the scene that asked.
        Log::warn(std::string(e.what()) + "; the scene was not loaded");
        return;
    }
    activate(index, built);
}

void SceneManager::subscribeLoaded(const void* owner, LoadedHandler handler) {
    subscribers_.emplace_back(owner, std::move(handler));
}

void SceneManager::unsubscribeLoaded(const void* owner) {
    std::erase_if(subscribers_, [&](auto& s) { return s.first == owner; });
}

bool SceneManager::hasTemplate(const std::string& name) const {
    return templates_.count(name) ||
           (Assets::isFileName(name) &&
            std::filesystem::exists(root_ / "templates" / (name + ".json")));
}

// The reference stays good as more templates are added, since a map does not move its elements. A
// bad file throws before anything is stored, so the next call reads it again.
const Json& SceneManager::templateJson(const std::string& name) {
    auto it = templates_.find(name);
    if (it != templates_.end())
        return it->second;
    const std::string file = templateFile(name);
    return templates_.emplace(name, templateObjects(readJsonFile(file), file)).first->second;
}

std::string SceneManager::templateFile(const std::string& name) const {
    return Assets::file(root_ / "templates", name, ".json", "template").string();
}

Json SceneManager::templateObjects(const Json& templateFile, const std::string& file) {
    if (!templateFile.is_object() || !templateFile.contains("object")) {
        throw SceneError(file + ": field \"object\": a template holds one object");
    }
    return Json::array({templateFile["object"]});
}

Object* SceneManager::instantiate(const std::string& name, const Vec3& position,
                                  const Quat& rotation) {
    if (!hasTemplate(name))
        return nullptr;
    const Json& objects = templateJson(name);
    std::vector<Object*> roots = SceneReader::build(world_, objects, templateFile(name));
    Object& o = *roots.front();
    // Placed before waking, replacing the root's own position and rotation from the template; its
    // scale stays.
    o.transform().setPosition(position);
    o.transform().setRotation(rotation);
    world_.awaken(o);
    return &o;
}

}  // namespace stripes
