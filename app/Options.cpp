/*
 * Turns the program's arguments into an Options, driven by one table of flags that also yields the
 * help text. parseOptions walks the arguments once: each flag is looked up, its value fetched if
 * it takes one, and the entry's function checks and stores it. Everything else is collected as
 * words, which are accepted only when the first is "prefs". The first problem ends parsing with a
 * message and no Options.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace stripes {
namespace {

// Succeeds only if the whole text is the number: from_chars skips no spaces and takes no leading
// plus, and the pointer check refuses "12x". Empty text fails too. "12x" still writes 12 to out,
// so out counts only on success.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// A single level is a range of one: "3" gives 3 to 3, "2-5" gives 2 to 5. The split is at the
// first dash, so "-3" has an empty left half and is refused. first and last are written only once
// the range has passed.
bool parseLevels(const std::string& text, int& first, int& last) {
    const size_t dash = text.find('-');
    int a = 0, b = 0;
    if (dash == std::string::npos) {
        if (!parseNumber(text, a))
            return false;
        b = a;
    } else if (!parseNumber(text.substr(0, dash), a) || !parseNumber(text.substr(dash + 1), b)) {
        return false;
    }
    // With a <= b, these two bounds keep both ends within 1 to 10. "2--5" reads as 2 and -5 and
    // fails on a > b.
    if (a < 1 || b > 10 || a > b)
        return false;
    first = a;
    last = b;
    return true;
}

// Takes the flag's value into the options; returns what is wrong with it, or nothing.
using Apply = std::string (*)(Options& o, const std::string& value);

// A row of the option table. A non-null value makes parseOptions take the next argument for apply;
// a switch's apply gets an empty string.
struct Flag {
    const char* name;
    const char* value;  // what follows the flag, as the usage names it; nullptr for a switch
    const char* help;
    Apply apply;
};

// usage prints the rows in this order. The lambdas must capture nothing, or they would not convert
// to the plain function pointer Apply.
const Flag kFlags[] = {
    {"--headless", nullptr, "run without window or sound",
     [](Options& o, const std::string&) {
         o.headless = true;
         return std::string();
     }},
    {"--frames", "N", "stop after N frames",
     [](Options& o, const std::string& v) {
         long n = 0;
         if (!parseNumber(v, n) || n < 0)
             return std::string("--frames needs a whole number of 0 or more");
         o.frames = n;
         return std::string();
     }},
    {"--seconds", "S", "stop after S seconds of game time",
     [](Options& o, const std::string& v) {
         double s = 0;
         // from_chars reads "inf" and "nan" as doubles, and nan would pass the s < 0 test, hence
         // isfinite.
         if (!parseNumber(v, s) || !std::isfinite(s) || s < 0)
             return std::string("--seconds needs a number of 0 or more");
         o.seconds = s;
         return std::string();
     }},
    {"--data-dir", "DIR", "where saved progress lives (default $XDG_DATA_HOME/stripes)",
     [](Options& o, const std::string& v) {
         o.dataDir = v;
         return std::string();
     }},
    {"--assets", "DIR", "where the game's data lives",
     [](Options& o, const std::string& v) {
         o.assetsDir = v;
         return std::string();
     }},
    {"--platform", "KIND", "desktop, android or iphone (phone paths on a desktop)",
     [](Options& o, const std::string& v) {
         if (v != "desktop" && v != "android" && v != "iphone")
             return std::string("--platform is desktop, android or iphone");
         o.platform = v;
         return std::string();
     }},
    {"--seed", "N", "repeatable random numbers",
     [](Options& o, const std::string& v) {
         // Unsigned, so from_chars itself refuses "-1".
         unsigned long long s = 0;
         if (!parseNumber(v, s))
             return std::string("--seed needs a whole number of 0 or more");
         o.seed = s;
         return std::string();
     }},
    {"--script", "FILE", "play the script of actions in FILE (exit 1 when a step fails)",
     [](Options& o, const std::string& v) {
         o.script = v;
         return std::string();
     }},
    {"--autoplay", nullptr, "the built-in player plays through the levels",
     [](Options& o, const std::string&) {
         o.autoplay = true;
         return std::string();
     }},
    {"--stats", nullptr, "at exit, print frame CPU time (p50, p99, max) and peak memory",
     [](Options& o, const std::string&) {
         o.stats = true;
         return std::string();
     }},
    {"--levels", "N|A-B", "which levels autoplay plays (default 1-10)",
     [](Options& o, const std::string& v) {
         if (!parseLevels(v, o.firstLevel, o.lastLevel))
             return std::string("--levels is a level N or a range A-B within 1-10");
         return std::string();
     }},
    {"--screenshot", "FILE", "write a PNG of the last frame (with --frames or --seconds)",
     [](Options& o, const std::string& v) {
         o.screenshot = v;
         return std::string();
     }},
    {"--size", "WxH", "the window's size in pixels (default 1280x720)",
     [](Options& o, const std::string& v) {
         const size_t x = v.find('x');
         // The numbers go straight into the options, so width may hold a refused value on failure;
         // parseOptions then drops the whole Options.
         if (x == std::string::npos || !parseNumber(v.substr(0, x), o.width) ||
             !parseNumber(v.substr(x + 1), o.height) || o.width < 320 || o.height < 240 ||
             o.width > 8192 || o.height > 8192) {
             return std::string("--size is WIDTHxHEIGHT in pixels, from 320x240 to 8192x8192");
         }
         return std::string();
     }},
    {"--help", nullptr, "this text",
     [](Options& o, const std::string&) {
         o.help = true;
         return std::string();
     }},
};

const Flag* findFlag(const std::string& word) {
    const std::string name = word == "-h" ? "--help" : word;
    for (const Flag& flag : kFlags) {
        if (name == flag.name)
            return &flag;
    }
    return nullptr;
}

// Words that start with "--" are options, so a value cannot be one; "-5" is a number.
bool looksLikeFlag(const std::string& word) {
    return word.starts_with("--") || word == "-h";
}

// Only for flags that take a value, since a null value cannot be appended to a string. --frames
// gives "--frames needs a value: --frames N".
std::string needsValue(const Flag& flag) {
    return std::string(flag.name) + " needs a value: " + flag.name + " " + flag.value;
}

// Runs after all arguments are read, since the two flags of a clash may come in either order. An
// empty result means no clash.
std::string checkTogether(const Options& o) {
    if (!o.screenshot.empty() && o.headless)
        return "--screenshot needs a window; leave out --headless";
    if (o.autoplay && !o.script.empty())
        return "--script and --autoplay do not go together";
    return {};
}

}  // namespace

std::string usage() {
    std::string text =
        "usage: stripes [options]\n"
        "       stripes [--data-dir DIR] prefs list | get KEY | set KEY VALUE\n"
        "\n";
    for (const Flag& flag : kFlags) {
        std::string left = std::string("  ") + flag.name;
        if (flag.value)
            left += std::string(" ") + flag.value;
        // Help texts start at column 26, and a longer left part still gets one space. "
        // --headless" has 12 characters and gets 14 spaces.
        left.resize(std::max<size_t>(left.size() + 1, 26), ' ');
        text += left + flag.help + "\n";
    }
    return text;
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    std::vector<std::string> words;  // what is not an option: "prefs" and its words
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A single dash before a number does not make an option, so "prefs set KEY -5" keeps -5 as
        // a word.
        if (optionsEnded || !looksLikeFlag(arg)) {
            words.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;  // so that a key may start with "--"
            continue;
        }
        const Flag* flag = findFlag(arg);
        if (!flag) {
            error = "unknown option " + arg;
            return std::nullopt;
        }
        std::string value;
        if (flag->value) {
            // "--script --stats" is reported as a missing value, not read as a file named
            // "--stats". "--frames -5" passes here and is refused by the flag's own check.
            if (i + 1 >= args.size() || args[i + 1].empty() || looksLikeFlag(args[i + 1])) {
                error = needsValue(*flag);
                return std::nullopt;
            }
            value = args[++i];
        }
        if (std::string problem = flag->apply(o, value); !problem.empty()) {
            error = problem;
            return std::nullopt;
        }
    }
    if (!words.empty()) {
        if (words[0] != "prefs") {
            error = "unknown argument " + words[0];
            return std::nullopt;
        }
        // Plain "prefs" still sets prefsCommand, to an empty list, so the caller can tell it from
        // a run of the game.
        o.prefsCommand = std::vector<std::string>(words.begin() + 1, words.end());
    }
    if (error = checkTogether(o); !error.empty())
        return std::nullopt;
    return o;
}

}  // namespace stripes
