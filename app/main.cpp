// stripes: the game. Exit status 0 on success, 1 for a failed script or autoplay, 2 for bad
// input (arguments, files).
#include <cstdio>
#include <exception>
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
#include "engine/core/LoadContext.h"
#include "engine/store/PreferencesStore.h"

int main(int argc, char** argv) {
    using namespace stripes;
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = parseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "stripes: %s\n\n%s", error.c_str(), kUsage);
        return 2;
    }
    if (options->help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (options->dataDir.empty())
        options->dataDir = defaultDataDir().string();
    if (options->prefsCommand)
        return runPrefsCommand(*options->prefsCommand, options->dataDir);
    if (options->assetsDir.empty())
        options->assetsDir = Assets::locate(argv[0]).string();

    try {
        Runtime runtime(*options);
        runtime.start();
        while (!runtime.finished())
            runtime.frame();
    } catch (const SceneError& e) {
        std::fprintf(stderr, "stripes: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stripes: %s\n", e.what());
        return 2;
    }
    return 0;
}
