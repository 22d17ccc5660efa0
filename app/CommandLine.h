#pragma once
// What the headless commands share on their command lines: numbers, the session's own options and
// script files. Each prints its message itself, so callers only stop.

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "content/session/GameSession.h"
#include "engine/input/Script.h"

namespace df {

// Every number on the command line goes through here: the whole text one number of type T, finite,
// in [min, max]. out is left alone when it is not.
template <class T>
bool ParseNumber(const std::string& text, T& out, T min = std::numeric_limits<T>::lowest(),
                 T max = std::numeric_limits<T>::max()) {
    T value{};
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || p != end || text.empty()) return false;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return false;
    }
    if (value < min || value > max) return false;
    out = value;
    return true;
}

// "540x960": a picture size, 16 to 4096 pixels each way.
bool ParseSize(const std::string& text, int& width, int& height);

// The longest game time a command line may ask to play to (--at): a script's cap, an hour.
inline constexpr double kMaxPlaySeconds = ScriptPlayer::kMaxTotalSeconds;

// Prints "dessert-factory: why" on stderr.
void PrintUsageError(const std::string& why);
// The same, as the empty result an options parser returns on bad usage.
inline std::nullopt_t BadUsage(const std::string& why) {
    PrintUsageError(why);
    return std::nullopt;
}

// Whether a file can be written at path (an existing one is left as it is, a new one is not left behind);
// false with "OPTION PATH cannot be written (why)" printed. Checked before anything is played.
bool CanWriteFile(const std::string& option, const std::string& path);

enum class OptionResult { NotMine, Taken, Bad };

// "KEY=VALUE" as a store value: a whole number is an int, another finite number a float, anything
// else text. Nullopt for an empty key or one of other characters than letters, digits and "_".
std::optional<std::pair<std::string, StoreValue>> ParseStoreValue(const std::string& text);

// --seed, --level, --lang, --now, --ads and --set at args[i] (moving i past a value it takes); Bad has been printed.
OptionResult TakeSessionOption(const std::vector<std::string>& args, std::size_t& i, SessionOptions& session);

// The script file parsed, or nullopt with the file, line and reason printed.
std::optional<std::vector<ScriptCommand>> LoadScript(const std::string& path);

}  // namespace df
