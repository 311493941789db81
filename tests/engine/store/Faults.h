#pragma once
// Real faults for the store to meet: a file size limit, no file handles, a small full disk,
// another connection's exclusive lock, a read-only file. Each lasts until stop() or the end
// of its scope. available() is false (with why()) where this machine cannot make the fault.
#include <fcntl.h>
#include <linux/capability.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/ScratchDir.h"

namespace stripes::test {

// Lowers a resource limit of this process (soft limit only, so it can be raised again).
class ScopedLimit {
  public:
    ScopedLimit(int resource, rlim_t limit) : resource_(resource) {
        getrlimit(resource_, &old_);
        rlimit lowered = old_;
        lowered.rlim_cur = limit;
        active_ = setrlimit(resource_, &lowered) == 0;
    }
    ~ScopedLimit() { stop(); }
    void stop() {
        if (active_)
            setrlimit(resource_, &old_);
        active_ = false;
    }
    bool active() const { return active_; }

  private:
    int resource_;
    rlimit old_{};
    bool active_ = false;
};

// Every write to a file fails (EFBIG), as on a disk that has no room at all. The signal the
// kernel sends for it is ignored, as the game would survive it.
class NoRoomToWrite {
  public:
    NoRoomToWrite() : oldSignal_(signal(SIGXFSZ, SIG_IGN)), limit_(RLIMIT_FSIZE, 0) {}
    ~NoRoomToWrite() { stop(); }
    void stop() {
        limit_.stop();
        signal(SIGXFSZ, oldSignal_);
    }

  private:
    sighandler_t oldSignal_;
    ScopedLimit limit_;
};

// The sanitizers' runtime opens handles of its own (a pipe to probe memory), so under them a
// process that has none left reports faults that are not there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif

// No new file handle can be opened, beyond `spare` of them.
class NoFileHandles {
  public:
    explicit NoFileHandles(rlim_t spare = 0) : limit_(RLIMIT_NOFILE, lowestFreeHandle() + spare) {}
    static bool available() { return !kSanitized; }
    static const char* why() { return "the sanitizers need file handles of their own"; }
    void stop() { limit_.stop(); }

  private:
    static rlim_t lowestFreeHandle() {
        const int probe = dup(0);
        close(probe);
        return rlim_t(probe);
    }
    ScopedLimit limit_;
};

// A tmpfs of 64 KiB mounted on a fresh directory (root only), which fill() packs to the
// last byte and stop() empties again.
class SmallDisk {
  public:
    SmallDisk() {
        if (mount("tmpfs", dir_.path().c_str(), "tmpfs", 0, "size=64k") == 0) {
            mounted_ = true;
        } else {
            why_ = std::string("cannot mount a tmpfs: ") + strerror(errno);
        }
    }
    ~SmallDisk() {
        if (mounted_)
            umount2(dir_.path().c_str(), MNT_DETACH);
    }
    bool available() const { return mounted_; }
    const std::string& why() const { return why_; }
    const std::filesystem::path& path() const { return dir_.path(); }

    void fill() {
        std::ofstream filler(dir_ / "filler", std::ios::binary);
        const std::string block(1024, '\0');
        while (filler.write(block.data(), block.size()))
            filler.flush();
    }
    void stop() {
        std::error_code ec;
        std::filesystem::remove(dir_ / "filler", ec);
    }

  private:
    ScratchDir dir_{"disk"};
    bool mounted_ = false;
    std::string why_;
};

// A second connection that holds the database's write lock until stop().
class ExclusiveLock {
  public:
    explicit ExclusiveLock(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db_);
        locked_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~ExclusiveLock() {
        stop();
        sqlite3_close(db_);
    }
    bool locked() const { return locked_; }
    void stop() {
        if (locked_)
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        locked_ = false;
    }

  private:
    sqlite3* db_ = nullptr;
    bool locked_ = false;
};

// The file's write permission taken away. Root writes regardless, so for root this thread
// also gives up the capability that overrides permissions, until stop().
class ReadOnlyFile {
  public:
    explicit ReadOnlyFile(std::filesystem::path file) : file_(std::move(file)) {
        chmod(file_.c_str(), 0444);
        if (geteuid() == 0)
            overrideDropped_ = setPermissionOverride(false);
        const int fd = ::open(file_.c_str(), O_WRONLY);
        available_ = fd < 0;
        if (fd >= 0)
            close(fd);
    }
    ~ReadOnlyFile() { stop(); }
    bool available() const { return available_; }
    void stop() {
        if (overrideDropped_)
            setPermissionOverride(true);
        overrideDropped_ = false;
        chmod(file_.c_str(), 0644);
    }

  private:
    static bool setPermissionOverride(bool on) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2]{};
        if (syscall(SYS_capget, &header, data) != 0)
            return false;
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
            const unsigned bit = 1u << (cap % 32);
            data[cap / 32].effective =
                on ? data[cap / 32].effective | bit : data[cap / 32].effective & ~bit;
        }
        return syscall(SYS_capset, &header, data) == 0;
    }

    std::filesystem::path file_;
    bool overrideDropped_ = false;
    bool available_ = false;
};

}  // namespace stripes::test
