#pragma once
// Scene files read and parsed on a worker thread, with the assets their fields name (a
// terrain), so that the frame that loads a scene only builds it. The loading screens ask for
// the scene that follows them; the scene that loaded last stays parsed for a reload. What was
// read is used only while the file's text is still what the disk holds.
#include <condition_variable>
#include <deque>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/LoadContext.h"
#include "engine/core/TypeRegistry.h"

namespace stripes {

class SceneReadAhead {
  public:
    explicit SceneReadAhead(std::filesystem::path assetsRoot);
    // Waits for the file being read, if any; the files still queued are dropped.
    ~SceneReadAhead();
    SceneReadAhead(const SceneReadAhead&) = delete;
    SceneReadAhead& operator=(const SceneReadAhead&) = delete;

    // Starts reading `file` in the background, unless it is read or being read already.
    void start(const std::string& file);
    // The parsed file: the one read ahead if its text is unchanged (waiting for the worker if
    // it is still at it), else read now. A SceneError when the file is bad, wherever it was
    // read.
    std::shared_ptr<const Json> take(const std::string& file);
    // Forgets every file but this one (reads under way finish and are dropped).
    void keepOnly(const std::string& file);

    // Whether `file` has been read ahead and is ready (for tests).
    bool ready(const std::string& file) const;

  private:
    struct Entry {
        std::string text;
        std::shared_ptr<const Json> scene;
        std::exception_ptr failure;
        std::vector<std::shared_ptr<const void>> assets;  // kept alive until the load
        bool done = false;
        bool wanted = true;
    };

    bool startWorker();
    void work();
    void read(Entry& entry, const std::string& file, const ReadAheadFields& fields) const;

    std::string root_;
    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::map<std::string, std::shared_ptr<Entry>> entries_;
    struct Job {
        std::string file;
        std::shared_ptr<Entry> entry;
        ReadAheadFields fields;
    };
    std::deque<Job> queue_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace stripes
