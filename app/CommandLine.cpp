/*
 * Turns command-line text into checked values and prints the reason when that fails. Results come
 * back as a bool, an OptionResult or an empty optional, with the message already on stderr, so
 * callers need only stop. NotMine prints nothing, which leaves an options loop free to handle the
 * argument itself.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/services/Clock.h"

namespace df {

void PrintUsageError(const std::string& why) {
    std::fprintf(stderr, "dessert-factory: %s\n", why.c_str());
}

bool CanWriteFile(const std::string& option, const std::string& path) {
    std::error_code error;
    std::string why;
    if (std::filesystem::is_directory(path, error)) {
        why = "it is a folder";
    } else {
        // Noted before the open, because "wb" creates the file: a probe that made a new file
        // removes it again, while one already there keeps its content.
        const bool existed = std::filesystem::exists(path, error);
        // "r+" opens for writing without cutting the file short.
        if (std::FILE* file = std::fopen(path.c_str(), existed ? "r+b" : "wb")) {
            std::fclose(file);
            if (!existed) std::filesystem::remove(path, error);
            return true;
        }
        why = std::strerror(errno);
    }
    PrintUsageError(option + " " + path + " cannot be written (" + why + ")");
    return false;
}

OptionResult TakeSessionOption(const std::vector<std::string>& args, std::size_t& i,
                               SessionOptions& session) {
    const std::string& a = args[i];
    std::string v;
    // Steps i onto the value, so the caller's own increment then moves past it: for "--seed 7" at
    // 0 and 1, i is left at 1. With no argument left, i stays put.
    auto value = [&](std::string& out) {
        if (i + 1 >= args.size()) return false;
        out = args[++i];
        return true;
    };
    auto bad = [](const std::string& why) {
        PrintUsageError(why);
        return OptionResult::Bad;
    };
    if (a == "--seed") {
        if (!value(v) || !ParseNumber(v, session.seed))
            return bad("--seed needs a whole number from 0 to 4294967295");
    } else if (a == "--level") {
        if (!value(v) || !ParseNumber(v, session.level, 1, 1000000))
            return bad("--level needs a level number, 1 or more");
    } else if (a == "--lang") {
        // The text lands in session.language before it is checked, so after Bad the session must
        // not be used.
        if (!value(session.language) || !GameSession::IsLanguage(session.language))
            return bad("--lang takes en or cn");
    } else if (a == "--now") {
        if (!value(v)) return bad("--now needs a time");
        session.now = Clock::Parse(v);
        if (!session.now) return bad("--now takes YYYY-MM-DD or YYYY-MM-DDTHH:MM:SS, not \"" + v + "\"");
    } else if (a == "--ads") {
        if (!value(v)) return bad("--ads takes reward, none or skip");
        auto mode = ParseAdMode(v);
        if (!mode) return bad("--ads takes reward, none or skip, not \"" + v + "\"");
        session.ads = *mode;
    } else {
        return OptionResult::NotMine;
    }
    return OptionResult::Taken;
}

std::optional<std::vector<ScriptCommand>> LoadScript(const std::string& path) {
    // Binary mode hands line ends to ParseScript unchanged; an empty file reaches it as empty
    // text.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "dessert-factory: the script %s cannot be read\n", path.c_str());
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    ScriptError error;
    auto commands = ParseScript(text.str(), &error);
    if (!commands) {
        std::fprintf(stderr, "dessert-factory: %s:%d: %s\n", path.c_str(), error.line, error.message.c_str());
    }
    return commands;
}

}  // namespace df
