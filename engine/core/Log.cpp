/*
 * Sends a log line to the installed sink or, when there is none, to stderr with a level prefix.
 * The sink and the minimum level are function-local statics, created on first use. LogCapture puts
 * its own sink in place and restores the previous one when it ends.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace df {
namespace {

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

LogLevel& MinLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    if (auto& sink = CurrentSink()) {
        sink(level, line);
        return;
    }
    // This filter applies to stderr alone: a sink has already received the line, whatever its
    // level.
    if (level < MinLevel()) return;
    std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetMinLevel(LogLevel level) {
    MinLevel() = level;
}

LogCapture::LogCapture() {
    previous_ = Log::SetSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
}

// Nested captures must end in reverse order, since each puts back the sink it found.
LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& line : lines_)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace df
