#pragma once
// A script of play: one action per line.
//   wait SECONDS | frames N | click PATH | key NAME down|up | tap NAME | axis NAME VALUE
//   stick X Y | goto X Z | attack | hunt TAG | gather TAG | expect-log TEXT | expect-pref KEY VALUE
//   expect-active PATH | screenshot FILE | # comment
#include <optional>
#include <string>
#include <vector>

namespace stripes {

struct ScriptStep {
    int line = 0;
    std::string text;  // the line as written, for messages
    std::string verb;
    std::vector<std::string> words;  // the arguments; a trailing path or text is one word

    // Word `i` as a finite number or a 32-bit whole number, or nothing. Every number that
    // parse() accepted reads this way.
    std::optional<float> number(size_t i) const;
    std::optional<int> whole(size_t i) const;
};

struct Script {
    std::string file;
    std::vector<ScriptStep> steps;

    // Reads and checks every line; on bad input returns nothing and fills `error`.
    static std::optional<Script> parse(const std::string& text, const std::string& file,
                                       std::string& error);
    // A script is a short text; anything longer is not one.
    static constexpr size_t kMaxFileBytes = 1 << 20;
    static std::optional<Script> readFile(const std::string& path, std::string& error);
};

}  // namespace stripes
