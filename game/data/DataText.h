#pragma once
// Numbers written inside data strings ("4,1,4", "0.2:0.1", "1,0.5,0"). They always use "." as the
// decimal point, whatever the user's locale, so they are parsed without the C locale.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace df {

std::vector<std::string> Split(std::string_view text, char separator);
std::string_view Trim(std::string_view text);

// Surrounding spaces are allowed; anything else that is not part of the number fails.
std::optional<int> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

// "4,1,4" -> {4, 1, 4}; nullopt when any part is not a whole number.
std::optional<std::vector<int>> ParseIntList(std::string_view text);

}  // namespace df
