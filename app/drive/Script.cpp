#include "app/drive/Script.h"

#include <charconv>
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
    static const std::map<std::string, Form> f = {
        {"wait", {1, false}},        {"frames", {1, false}},       {"click", {0, true}},
        {"key", {2, false}},         {"tap", {1, false}},          {"axis", {2, false}},
        {"stick", {2, false}},       {"goto", {2, false}},         {"attack", {0, false}},
        {"hunt", {1, false}},        {"gather", {1, false}},       {"expect-log", {0, true}},
        {"expect-pref", {2, false}}, {"expect-active", {0, true}}, {"screenshot", {0, true}},
    };
    return f;
}

bool isNumber(const std::string& w) {
    float v = 0;
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    return ec == std::errc() && p == w.data() + w.size();
}

bool isWhole(const std::string& w) {
    long v = 0;
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    return ec == std::errc() && p == w.data() + w.size();
}

std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return {};
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// What is wrong with the arguments of a step, or empty.
std::string checkArguments(const ScriptStep& s) {
    const auto& w = s.words;
    if (s.verb == "wait" && (!isNumber(w[0]) || std::stof(w[0]) < 0))
        return "wait needs seconds";
    if (s.verb == "frames" && (!isWhole(w[0]) || std::stol(w[0]) < 0))
        return "frames needs a count";
    if (s.verb == "key" && w[1] != "down" && w[1] != "up")
        return "key needs down or up";
    if ((s.verb == "axis" && !isNumber(w[1])) ||
        ((s.verb == "stick" || s.verb == "goto") && (!isNumber(w[0]) || !isNumber(w[1])))) {
        return s.verb + " needs numbers";
    }
    if (s.verb == "expect-pref" && !isWhole(w[1]))
        return "expect-pref needs a whole number";
    return {};
}

}  // namespace

std::optional<Script> Script::parse(const std::string& text, const std::string& file,
                                    std::string& error) {
    Script script{file, {}};
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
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
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), path, error);
}

}  // namespace stripes
