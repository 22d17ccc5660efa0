/*
 * Parses JSON text, turning parser exceptions into a JsonError with line and column, and checks
 * numbers before a record takes them. ParseStringObject builds on ParseJson. The ReadNumber pair
 * is called from the header's ReadField and refuses a value by throwing, so code that fills
 * records must expect exceptions as well as parse errors.
 */
#include "engine/core/Json.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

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

// nlohmann prefixes "[json.exception.parse_error.101] parse error at line 1, column 2: ".
std::string WithoutPrefix(const std::string& what) {
    // The first ": " closes a prefix that holds a position. Messages without one, such as a number
    // overflow, are cut after "] " instead.
    if (auto colon = what.find(": "); colon != std::string::npos) return what.substr(colon + 2);
    if (auto bracket = what.find("] "); bracket != std::string::npos) return what.substr(bracket + 2);
    return what;
}

void Report(std::string_view text, std::string_view sourceName, std::size_t byte, const std::string& what,
            JsonError* error) {
    // Callers may pass null when the nullopt result is enough.
    if (!error) return;
    PositionOf(text, byte, error->line, error->column);
    error->message = std::string(sourceName) + ":" + std::to_string(error->line) + ":" +
                     std::to_string(error->column) + ": " + what;
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string_view sourceName, JsonError* error) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // byte is one past the offending character.
        Report(text, sourceName, e.byte > 0 ? e.byte - 1 : 0, WithoutPrefix(e.what()), error);
    } catch (const Json::exception& e) {
        // A number too large for a double ("1e400"): the parser names the number, not where it stands.
        const std::string what = WithoutPrefix(e.what());
        // The number is taken from between the quotes in the message and looked up in the text.
        // For {"a": 1e400} it is found at byte 6, so column 7. If nothing is found, the report
        // points to 1:1.
        std::size_t byte = 0;
        const auto open = what.find('\''), close = what.rfind('\'');
        if (open != std::string::npos && close > open) {
            byte = text.find(what.substr(open + 1, close - open - 1));
            if (byte == std::string_view::npos) byte = 0;
        }
        Report(text, sourceName, byte, what, error);
    }
    return std::nullopt;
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
    // key() throws on anything but an object's iterator, so the check above must come first.
    for (auto it = parsed->begin(); it != parsed->end(); ++it)
        if (it->is_string()) out[it.key()] = it->get<std::string>();
    return out;
}

namespace json_detail {
namespace {

const std::string& RangeText() {
    static const std::string text =
        " from " + std::to_string(-kMaxRecordNumber) + " to " + std::to_string(kMaxRecordNumber);
    return text;
}

// Throws before the caller assigns, so the field keeps its old value. For 2.9 a list gives "must
// hold whole numbers, not 2.9".
[[noreturn]] void Refuse(const char* kind, bool inList, bool withRange, const Json& value) {
    std::string why = inList ? std::string("must hold ") + kind + "s" : std::string("must be a ") + kind;
    if (withRange) why += RangeText();
    throw JsonFieldError(why + ", not " + value.dump());
}

}  // namespace

void ReadNumber(const Json& value, int& out, bool inList) {
    if (!value.is_number()) {
        value.get_to(out);  // the reader's own type error
        return;
    }
    // Goes by how the parser stored the number, so 2.0 is refused as well as 2.9.
    if (value.is_number_float()) Refuse("whole number", inList, false, value);
    // Unsigned values are compared unsigned: 18446744073709551615 read as long long would be -1
    // and pass.
    const bool inRange = value.is_number_unsigned()
                             ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMaxRecordNumber)
                             : std::llabs(value.get<long long>()) <= kMaxRecordNumber;
    if (!inRange) Refuse("whole number", inList, true, value);
    out = static_cast<int>(value.get<long long>());
}

void ReadNumber(const Json& value, float& out, bool inList) {
    if (!value.is_number()) {
        value.get_to(out);
        return;
    }
    const double d = value.get<double>();
    // Checked as a double, before narrowing can lose anything. NaN needs the isfinite test because
    // its comparison with the limit is false.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(kMaxRecordNumber))
        Refuse("number", inList, true, value);
    out = static_cast<float>(d);
}

}  // namespace json_detail

}  // namespace df
