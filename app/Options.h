#pragma once
// The command line of `stripes`.
#include <optional>
#include <string>
#include <vector>

namespace stripes {

struct Options {
    bool headless = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::string dataDir;
    std::string assetsDir;
    std::string platform = "desktop";
    std::optional<unsigned long long> seed;
    bool help = false;
    std::string script;              // --script FILE
    std::string screenshot;          // --screenshot FILE: a picture of the last frame
    int width = 1280, height = 720;  // --size WxH, the window's size
    bool hiddenWindow = false;       // a window that is never shown (tests)
    bool autoplay = false;
    bool stats = false;                  // --stats: frame costs and peak memory at exit
    int firstLevel = 1, lastLevel = 10;  // --levels N or A-B, for autoplay
    // `stripes prefs ...`: the words after "prefs" (anything after "--" is a word).
    std::optional<std::vector<std::string>> prefsCommand;
};

// Parses the arguments, options before or after the words of `prefs`; on bad input returns
// nothing and fills `error` with one line.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

// The --help text: every option with its value and what it does.
std::string usage();

}  // namespace stripes
