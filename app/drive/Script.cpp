/*
 * Turns script text into checked steps that a runner can take one by one. readFile loads a bounded
 * amount of a file and hands it to parse, which splits each line by its verb's entry in forms()
 * and has checkArguments test the values. The first bad line ends the parse with a message holding
 * file and line number, and no partial script is returned.
 */
#include "app/drive/Script.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace stripes {
namespace {

// How each verb takes its arguments: a count of single words, then maybe the rest of the
// line as one word (a path or a text may hold spaces).
struct Form {
    int words;
    bool rest;
};

const std::map<std::string, Form>& forms() {
    // A verb missing here is refused as unknown. {2, false} splits "key X down" into two words,
    // while {0, true} keeps "Menu/Play Button" whole after click.
    static const std::map<std::string, Form> f = {
        {"wait", {1, false}},        {"frames", {1, false}},       {"click", {0, true}},
        {"key", {2, false}},         {"tap", {1, false}},          {"axis", {2, false}},
        {"stick", {2, false}},       {"goto", {2, false}},         {"attack", {0, false}},
        {"hunt", {1, false}},        {"gather", {1, false}},       {"expect-log", {0, true}},
        {"expect-pref", {2, false}}, {"expect-active", {0, true}}, {"screenshot", {0, true}},
    };
    return f;
}

// Carriage returns go too, since readFile opens files as binary and lines may end in CR LF.
std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return {};
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// What is wrong with the arguments of a step, or empty. A wait of "inf" would never end and a
// stick at "nan" moves nowhere, so numbers are finite.
std::string checkArguments(const ScriptStep& s) {
    // The caller has already checked the word count; w[1] below relies on it.
    const auto& w = s.words;
    // An empty optional compares below every number, so the negated test catches both "-1" and
    // "abc".
    if (s.verb == "wait" && !(s.number(0) >= 0.f))
        return "wait needs seconds";
    if (s.verb == "frames" && !(s.whole(0) >= 0))
        return "frames needs a count";
    if (s.verb == "key" && w[1] != "down" && w[1] != "up")
        return "key needs down or up";
    // The first word of axis is a name, so only its second must be a number.
    if ((s.verb == "axis" && !s.number(1)) ||
        ((s.verb == "stick" || s.verb == "goto") && (!s.number(0) || !s.number(1)))) {
        return s.verb + " needs numbers";
    }
    if (s.verb == "expect-pref" && !s.whole(1))
        return "expect-pref needs a whole number";
    return {};
}

}  // namespace

std::optional<float> ScriptStep::number(size_t i) const {
    const std::string& w = words.at(i);
    float v = 0;
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    // The whole word must be used up: "1.5s" stops at the s and is refused. from_chars accepts
    // "inf" and "nan", hence the last test.
    if (ec != std::errc() || p != w.data() + w.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<int> ScriptStep::whole(size_t i) const {
    const std::string& w = words.at(i);
    int v = 0;
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    // "3.0" is refused because reading stops at the point, and a value too large for int comes
    // back as an error.
    if (ec != std::errc() || p != w.data() + w.size())
        return std::nullopt;
    return v;
}

std::optional<Script> Script::parse(const std::string& text, const std::string& file,
                                    std::string& error) {
    Script script{file, {}};
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank lines and comments count too, so the number matches the line in an editor.
        ++number;
        const std::string line = trim(raw);
        if (line.empty() || line[0] == '#')
            continue;
        ScriptStep step{number, line, {}, {}};
        std::istringstream words(line);
        words >> step.verb;
        auto form = forms().find(step.verb);
        if (form == forms().end()) {
            error = file + ":" + std::to_string(number) + ": unknown action \"" + step.verb + "\"";
            return std::nullopt;
        }
        for (int i = 0; i < form->second.words; ++i) {
            std::string w;
            // A missing word is left out here and shows up below as a wrong count.
            if (words >> w)
                step.words.push_back(w);
        }
        std::string rest;
        std::getline(words, rest);
        rest = trim(rest);
        if (form->second.rest && !rest.empty())
            step.words.push_back(rest);
        const size_t wanted = size_t(form->second.words + (form->second.rest ? 1 : 0));
        std::string problem;
        // Words left over after a fixed form are an error: "wait 1 2" has the one word it wants,
        // but the rest is "2".
        if (step.words.size() != wanted || (!form->second.rest && !rest.empty())) {
            problem = "wrong number of arguments";
        } else {
            problem = checkArguments(step);
        }
        if (!problem.empty()) {
            error = file + ":" + std::to_string(number) + ": " + line + ": " + problem;
            return std::nullopt;
        }
        script.steps.push_back(std::move(step));
    }
    return script;
}

std::optional<Script> Script::readFile(const std::string& path, std::string& error) {
    std::error_code ec;
    // Checked first, as opening a folder as a stream can succeed on some systems.
    if (std::filesystem::is_directory(path, ec)) {
        error = path + ": is a folder, not a script";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    // Read a bounded amount, so a device that never ends (/dev/zero) is refused, not swallowed.
    std::string text(kMaxFileBytes + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(size_t(in.gcount()));
    // A file shorter than the buffer ends the read with eof and fail set, which is normal; only
    // bad means a read error.
    if (in.bad()) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    // The buffer's one extra byte tells a file of exactly kMaxFileBytes, which passes, from a
    // longer one.
    if (text.size() > kMaxFileBytes) {
        error = path + ": more than " + std::to_string(kMaxFileBytes >> 20) +
                " MiB, too long for a script";
        return std::nullopt;
    }
    return parse(text, path, error);
}

}  // namespace stripes
