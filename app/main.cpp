// stripes: the game. Exit status 0 on success, 1 for a failed script or autoplay, 2 for bad
// input (arguments, files).
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/PrefsCommand.h"
#include "app/Runtime.h"
#include "app/drive/Autoplay.h"
#include "app/drive/DrivenRun.h"
#include "app/drive/Driver.h"
#include "app/drive/ScriptRunner.h"
#include "engine/core/FreedMemory.h"
#include "engine/core/Printable.h"
#include "engine/platform/Window.h"
#include "engine/store/PreferencesStore.h"

namespace {

using namespace stripes;

// Status 0 when the run reports no failure, otherwise 1 with the script line that was being
// played.
int playScript(Runtime& runtime, const Script& script) {
    Driver driver(runtime.world());
    driver.screenshotHook = [&runtime](const std::string& file) {
        return runtime.screenshot(file);
    };
    // The runner keeps references to the driver and the script, so both must outlive the run.
    ScriptRunner runner(driver, script);
    const std::string failure = runDriven(runtime, runner.run());
    if (failure.empty())
        return 0;
    const ScriptStep* step = runner.current();
    std::fprintf(stderr, "script %s:%d: %s: %s\n", script.file.c_str(), step ? step->line : 0,
                 step ? step->text.c_str() : "", failure.c_str());
    return 1;
}

// The screenshot is taken before the failure is reported, so a failed run leaves a picture too,
// and its result does not affect the status.
int autoplay(Runtime& runtime, const Options& options) {
    Driver driver(runtime.world());
    Autoplay player(driver, options.firstLevel, options.lastLevel);
    const std::string failure = runDriven(runtime, player.run(), [&driver] { driver.closeAds(); });
    // A run bounded by --seconds shows where the player got to.
    if (!options.screenshot.empty())
        runtime.screenshot(options.screenshot);
    if (!failure.empty())
        std::fprintf(stderr, "autoplay: %s\n", failure.c_str());
    // No failure message is not enough: a run that ended before the player completed its levels
    // also gives 1.
    return failure.empty() && player.allCompleted() ? 0 : 1;
}

// A script takes precedence over autoplay when both are given. Without either, frames run until
// the runtime is finished.
int play(Runtime& runtime, const Options& options, const std::optional<Script>& script) {
    if (script)
        return playScript(runtime, *script);
    if (options.autoplay)
        return autoplay(runtime, options);
    while (!runtime.finished())
        runtime.frame();
    // Here an unwritten screenshot sets the status, unlike after autoplay, where it is ignored.
    if (!options.screenshot.empty() && !runtime.screenshot(options.screenshot)) {
        std::fprintf(stderr, "stripes: could not write %s\n", options.screenshot.c_str());
        return 2;
    }
    return 0;
}

// A --data-dir that names a file is a mistake in the arguments, not a fault of the store.
std::string checkDataDir(const std::string& dir) {
    // With an error code these calls return false instead of throwing, so a path that does not
    // exist, or cannot be looked up, passes this check.
    std::error_code ec;
    if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec))
        return "--data-dir " + dir + " is not a folder";
    return {};
}

// The cheap exits come first: bad arguments, help and the preferences command all return before a
// Runtime is built.
int run(const std::vector<std::string>& args, const std::filesystem::path& executable) {
    std::string error;
    auto options = parseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "stripes: %s (see stripes --help)\n", printable(error).c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    // Filled in before the check, so the default folder is checked as well and the preferences
    // command receives it.
    if (options->dataDir.empty())
        options->dataDir = defaultDataDir().string();
    if (error = checkDataDir(options->dataDir); !error.empty()) {
        std::fprintf(stderr, "stripes: %s\n", printable(error).c_str());
        return 2;
    }
    if (options->prefsCommand)
        return runPrefsCommand(*options->prefsCommand, options->dataDir);
    if (options->assetsDir.empty())
        options->assetsDir = Assets::locate(executable, STRIPES_SOURCE_ASSETS).string();

    // Read before the runtime starts, so an unusable script ends with status 2 and no game is set
    // up. It stays empty when no script was asked for.
    std::optional<Script> script;
    if (!options->script.empty()) {
        script = Script::readFile(options->script, error);
        if (!script) {
            std::fprintf(stderr, "stripes: %s\n", printable(error).c_str());
            return 2;
        }
    }

    try {
        Runtime runtime(*options);
        runtime.start();
        // The status is held back so that the statistics are printed for failed runs too, while
        // the runtime still exists.
        const int status = play(runtime, *options, script);
        if (options->stats)
            std::fprintf(stderr, "I %s\n", runtime.stats().summary().c_str());
        return status;
    } catch (const WindowError& e) {
        std::fprintf(stderr, "stripes: %s (try --headless)\n", e.what());
        return 2;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    stripes::returnLargeBlocksWhenFreed();
    try {
        // Started from the PATH, argv[0] is only a name; the kernel knows the file.
        std::error_code ec;
        std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec)
            executable = argv[0];
        return run(std::vector<std::string>(argv + 1, argv + argc), executable);
    } catch (const std::exception& e) {
        // Bad data ends the run with its message, never with an abort.
        std::fprintf(stderr, "stripes: %s\n", e.what());
        return 2;
    }
}
