/*
 * Splits and trims data strings and converts the pieces to numbers. ParseIntList chains them:
 * Split cuts at commas, ParseInt trims and converts each part, and one bad part fails the whole
 * list.
 */
#include "game/data/DataText.h"

#include <charconv>

namespace df {

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    // N separators give N + 1 parts: "1,,2" gives three with an empty middle, and an empty text
    // gives one empty part.
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string_view Trim(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<int> ParseInt(std::string_view text) {
    text = Trim(text);
    // from_chars does not accept a leading plus, so it is dropped here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping before the end means trailing text, so "12x" fails, as does a value too large for
    // int.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::vector<int>> ParseIntList(std::string_view text) {
    std::vector<int> values;
    for (const auto& part : Split(text, ',')) {
        auto value = ParseInt(part);
        if (!value) return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

}  // namespace df
