#pragma once
// What the headless commands share on their command lines: numbers, the session's own options and
// script files. Each prints its message itself, so callers only stop.

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "content/session/GameSession.h"
#include "engine/input/Script.h"

namespace df {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

// "540x960": a picture size, 16 to 4096 pixels each way.
bool ParseSize(const std::string& text, int& width, int& height);

// Prints "dessert-factory: why" on stderr.
void PrintUsageError(const std::string& why);

enum class OptionResult { NotMine, Taken, Bad };

// --seed, --lang, --now and --ads at args[i] (moving i past a value it takes); Bad has been printed.
OptionResult TakeSessionOption(const std::vector<std::string>& args, std::size_t& i, SessionOptions& session);

// The script file parsed, or nullopt with the file, line and reason printed.
std::optional<std::vector<ScriptCommand>> LoadScript(const std::string& path);

}  // namespace df
