/*
 * Moves the parsing of scene files off the thread that loads them. start enters a file in the map
 * and queues a job, the one worker fills the entry and marks it done, and take waits for that mark
 * before using it. The mutex guards the map, the queue and the flags; an entry's text, scene,
 * assets and failure are filled without it, by one thread, and others read them only after done is
 * set.
 */
#include "engine/scene/SceneReadAhead.h"

#include <system_error>

#include "engine/core/JsonFile.h"

namespace stripes {
namespace {

// The assets that the objects' fields name, read now so that the build finds them in use.
void readAssets(const Json& objects, const ReadAheadFields& fields, const std::string& root,
                std::vector<std::shared_ptr<const void>>& assets) {
    // Malformed parts are passed over silently here; the build of the scene reports them.
    if (!objects.is_array())
        return;
    for (const Json& object : objects) {
        if (!object.is_object())
            continue;
        if (auto components = object.find("components");
            components != object.end() && components->is_array()) {
            for (const Json& c : *components) {
                auto type = c.is_object() ? c.find("type") : c.end();
                if (type == c.end() || !type->is_string())
                    continue;
                auto entry = fields.find(type->get_ref<const std::string&>());
                if (entry == fields.end())
                    continue;
                for (const auto& [field, read] : entry->second) {
                    auto value = c.find(field);
                    if (value == c.end())
                        continue;
                    if (auto asset = read(*value, root))
                        assets.push_back(std::move(asset));
                }
            }
        }
        if (auto children = object.find("children"); children != object.end())
            readAssets(*children, fields, root, assets);
    }
}

}  // namespace

SceneReadAhead::SceneReadAhead(std::filesystem::path assetsRoot) : root_(assetsRoot.string()) {
}

SceneReadAhead::~SceneReadAhead() {
    {
        // The flag is set under the lock so that the worker cannot miss it between testing its
        // condition and going to sleep. A read under way runs to its end before join returns.
        std::lock_guard lock(lock_);
        stopping_ = true;
        queue_.clear();
    }
    changed_.notify_all();
    if (worker_.joinable())
        worker_.join();
}

void SceneReadAhead::start(const std::string& file) {
    Job job{file, std::make_shared<Entry>(), {}};
    {
        std::lock_guard lock(lock_);
        if (entries_.count(file))
            return;
        entries_[file] = job.entry;
    }
    // A copy of the table: the worker must not read the registry while types are added.
    job.fields = TypeRegistry::global().readAheadFields();
    if (startWorker()) {
        {
            std::lock_guard lock(lock_);
            queue_.push_back(std::move(job));
        }
        changed_.notify_all();
        return;
    }
    // Without a thread (a browser page has none), in the frame that asks.
    read(*job.entry, file, job.fields);
    std::lock_guard lock(lock_);
    job.entry->done = true;
}

bool SceneReadAhead::startWorker() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    if (worker_.joinable())
        return true;
    // A system that refuses a thread is no error: start then reads the file itself, and the next
    // start tries for a thread again.
    try {
        worker_ = std::thread([this] { work(); });
        return true;
    } catch (const std::system_error&) {
        return false;
    }
#endif
}

void SceneReadAhead::work() {
    std::unique_lock lock(lock_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_)
            return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // A job dropped by keepOnly never becomes done, but no later take can wait for it, as its
        // entry has left the map.
        if (!job.entry->wanted)
            continue;
        // Reading without the lock lets start, ready and keepOnly go on meanwhile; the job's own
        // pointer keeps the entry alive even if it is dropped from the map.
        lock.unlock();
        read(*job.entry, job.file, job.fields);
        lock.lock();
        job.entry->done = true;
        changed_.notify_all();
    }
}

void SceneReadAhead::read(Entry& entry, const std::string& file,
                          const ReadAheadFields& fields) const {
    try {
        // Stored before parsing, so that a syntax error is kept with the text that caused it: take
        // throws it again while the file is unchanged, and parses afresh once it has been edited.
        entry.text = readDataFile(file);
        auto scene = std::make_shared<const Json>(parseJson(entry.text, file));
        if (scene->is_object() && scene->contains("objects"))
            readAssets((*scene)["objects"], fields, root_, entry.assets);
        entry.scene = std::move(scene);
    } catch (...) {
        // Reported by the load that takes it, on the main thread.
        entry.failure = std::current_exception();
    }
}

std::shared_ptr<const Json> SceneReadAhead::take(const std::string& file) {
    // The file is read from disk on every call, for the comparison below; what reading ahead saves
    // is the parsing and the loading of assets.
    std::string text = readDataFile(file);
    {
        std::unique_lock lock(lock_);
        if (auto it = entries_.find(file); it != entries_.end()) {
            std::shared_ptr<Entry> entry = it->second;
            changed_.wait(lock, [&] { return entry->done; });
            if (entry->text == text) {
                if (entry->failure)
                    std::rethrow_exception(entry->failure);
                return entry->scene;
            }
        }
    }
    // Not read ahead, or edited since.
    auto entry = std::make_shared<Entry>();
    entry->scene = std::make_shared<const Json>(parseJson(text, file));
    entry->text = std::move(text);
    entry->done = true;
    std::lock_guard lock(lock_);
    entries_[file] = entry;
    return entry->scene;
}

void SceneReadAhead::keepOnly(const std::string& file) {
    std::lock_guard lock(lock_);
    std::erase_if(entries_, [&](auto& e) {
        if (e.first == file)
            return false;
        e.second->wanted = false;
        return true;
    });
}

bool SceneReadAhead::ready(const std::string& file) const {
    std::lock_guard lock(lock_);
    auto it = entries_.find(file);
    return it != entries_.end() && it->second->done;
}

}  // namespace stripes
