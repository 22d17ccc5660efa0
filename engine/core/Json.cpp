#include "engine/core/Json.h"

namespace df {
namespace {

void PositionOf(std::string_view text, std::size_t byte, int& line, int& column) {
    line = 1;
    column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string_view sourceName, JsonError* error) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        if (error) {
            // byte is one past the offending character.
            PositionOf(text, e.byte > 0 ? e.byte - 1 : 0, error->line, error->column);
            std::string what = e.what();
            // nlohmann prefixes "[json.exception.parse_error.101] parse error at line 1, column 2: ".
            if (auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
            error->message = std::string(sourceName) + ":" + std::to_string(error->line) + ":" +
                             std::to_string(error->column) + ": " + what;
        }
        return std::nullopt;
    }
}

std::optional<std::map<std::string, std::string>> ParseStringObject(std::string_view text,
                                                                    std::string_view sourceName,
                                                                    JsonError* error) {
    auto parsed = ParseJson(text, sourceName, error);
    if (!parsed) return std::nullopt;
    if (!parsed->is_object()) {
        if (error) error->message = std::string(sourceName) + ":1:1: expected an object of strings";
        return std::nullopt;
    }
    std::map<std::string, std::string> out;
    for (auto it = parsed->begin(); it != parsed->end(); ++it)
        if (it->is_string()) out[it.key()] = it->get<std::string>();
    return out;
}

}  // namespace df
