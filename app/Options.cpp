#include "app/Options.h"

#include <charconv>

namespace stripes {

const char* const kUsage =
    "usage: stripes [options]\n"
    "       stripes prefs list | get KEY | set KEY VALUE\n"
    "\n"
    "  --headless              run without window or sound\n"
    "  --frames N              stop after N frames\n"
    "  --seconds S             stop after S seconds of game time\n"
    "  --data-dir DIR          where saved progress lives (default $XDG_DATA_HOME/stripes)\n"
    "  --assets DIR            where the game's data lives\n"
    "  --platform KIND         desktop, android or iphone (phone paths on a desktop)\n"
    "  --seed N                repeatable random numbers\n"
    "  --script FILE           play the script of actions in FILE (exit 1 when a step fails)\n"
    "  --autoplay              the built-in player plays through the levels\n"
    "  --levels N|A-B          which levels autoplay plays (default 1-10)\n"
    "  --screenshot FILE       write a PNG of the last frame (with --frames or --seconds)\n"
    "  --size WxH              the window's size in pixels (default 1280x720)\n"
    "  --help                  this text\n";

namespace {

template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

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
    if (a < 1 || b > 10 || a > b)
        return false;
    first = a;
    last = b;
    return true;
}

}  // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    auto value = [&](size_t& i, const std::string& flag) -> std::optional<std::string> {
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        return args[++i];
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "prefs") {
            o.prefsCommand = std::vector<std::string>(args.begin() + long(i) + 1, args.end());
            break;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            auto v = value(i, a);
            long n = 0;
            if (!v || !parseNumber(*v, n) || n < 0) {
                if (error.empty())
                    error = "--frames needs a whole number of 0 or more";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--seconds") {
            auto v = value(i, a);
            double s = 0;
            if (!v || !parseNumber(*v, s) || !(s >= 0)) {
                if (error.empty())
                    error = "--seconds needs a number of 0 or more";
                return std::nullopt;
            }
            o.seconds = s;
        } else if (a == "--seed") {
            auto v = value(i, a);
            unsigned long long s = 0;
            if (!v || !parseNumber(*v, s)) {
                if (error.empty())
                    error = "--seed needs a whole number";
                return std::nullopt;
            }
            o.seed = s;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--levels") {
            auto v = value(i, a);
            if (!v || !parseLevels(*v, o.firstLevel, o.lastLevel)) {
                if (error.empty())
                    error = "--levels is a level N or a range A-B within 1-10";
                return std::nullopt;
            }
        } else if (a == "--size") {
            auto v = value(i, a);
            const size_t x = v ? v->find('x') : std::string::npos;
            if (x == std::string::npos || !parseNumber(v->substr(0, x), o.width) ||
                !parseNumber(v->substr(x + 1), o.height) || o.width < 320 || o.height < 240 ||
                o.width > 8192 || o.height > 8192) {
                if (error.empty())
                    error = "--size is WIDTHxHEIGHT in pixels, from 320x240 to 8192x8192";
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            auto v = value(i, a);
            if (!v)
                return std::nullopt;
            o.screenshot = *v;
        } else if (a == "--script") {
            auto v = value(i, a);
            if (!v)
                return std::nullopt;
            o.script = *v;
        } else if (a == "--data-dir" || a == "--assets" || a == "--platform") {
            auto v = value(i, a);
            if (!v)
                return std::nullopt;
            if (a == "--data-dir")
                o.dataDir = *v;
            if (a == "--assets")
                o.assetsDir = *v;
            if (a == "--platform") {
                if (*v != "desktop" && *v != "android" && *v != "iphone") {
                    error = "--platform is desktop, android or iphone";
                    return std::nullopt;
                }
                o.platform = *v;
            }
        } else {
            error = "unknown argument: " + a;
            return std::nullopt;
        }
    }
    if (!o.screenshot.empty() && o.headless) {
        error = "--screenshot needs a window; leave out --headless";
        return std::nullopt;
    }
    if (o.autoplay && !o.script.empty()) {
        error = "--script and --autoplay do not go together";
        return std::nullopt;
    }
    return o;
}

}  // namespace stripes
