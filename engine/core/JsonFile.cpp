#include "engine/core/JsonFile.h"

#include <fstream>
#include <sstream>

namespace stripes {
namespace {

// The library's message without its "[json.exception.parse_error.101] " prefix.
std::string plainMessage(const Json::exception& e) {
    const std::string what = e.what();
    const size_t end = what.find("] ");
    return what.rfind("[json.exception.", 0) == 0 && end != std::string::npos ? what.substr(end + 2)
                                                                              : what;
}

}  // namespace

Json parseJson(std::string_view text, const std::string& file) {
    std::string lastKey;
    auto watch = [&](int depth, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::key) {
            lastKey = parsed.get<std::string>();
        } else if ((event == Json::parse_event_t::object_start ||
                    event == Json::parse_event_t::array_start) &&
                   depth >= kMaxJsonDepth) {
            throw SceneError(file + ": nested deeper than " + std::to_string(kMaxJsonDepth) +
                             " levels");
        }
        return true;
    };
    try {
        return Json::parse(text, watch);
    } catch (const Json::parse_error& e) {
        // The message gives the line and column.
        throw SceneError(file + ": not valid JSON: " + plainMessage(e));
    } catch (const Json::exception& e) {
        // A number too large for any type: the field it belongs to says where.
        const std::string field = lastKey.empty() ? "" : "field \"" + lastKey + "\": ";
        throw SceneError(file + ": " + field + plainMessage(e));
    }
}

Json readJsonFile(const std::filesystem::path& file) {
    return parseJson(readDataFile(file), file.string());
}

std::string readDataFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        throw SceneError(file.string() + ": cannot be read (not a file)");
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (size > kMaxJsonFileBytes)
        throw SceneError(file.string() + ": larger than any data file of the game");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw SceneError(file.string() + ": cannot be read");
    // In one piece: loads read their scene's files during a frame.
    std::string text(ec ? 0 : size_t(size), '\0');
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(size_t(in.gcount()));
    // A file that grew since it was measured is read to its end.
    std::ostringstream rest;
    if (in && in.peek() != std::ifstream::traits_type::eof()) {
        rest << in.rdbuf();
        text += std::move(rest).str();
    }
    return text;
}

}  // namespace stripes
