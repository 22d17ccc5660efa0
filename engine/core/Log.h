#pragma once
// UTF-8 log lines on stderr. Tests install a sink to read them.

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace df {

enum class LogLevel { Info, Warning, Error };

class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view line);

    template <class... Args>
    static void Info(const Args&... args) {
        Write(LogLevel::Info, Concat(args...));
    }
    template <class... Args>
    static void Warning(const Args&... args) {
        Write(LogLevel::Warning, Concat(args...));
    }
    template <class... Args>
    static void Error(const Args&... args) {
        Write(LogLevel::Error, Concat(args...));
    }

    // Replaces the stderr sink; pass nullptr to restore it. Returns the previous sink.
    static Sink SetSink(Sink sink);
    // Lines below this level are dropped (the headless game keeps stdout/stderr quiet with Warning).
    static void SetMinLevel(LogLevel level);

    template <class... Args>
    static std::string Concat(const Args&... args) {
        std::ostringstream out;
        (out << ... << args);
        return out.str();
    }
};

// Collects every line written while it lives; for tests.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;

  private:
    std::vector<std::string> lines_;
    Log::Sink previous_;
};

}  // namespace df
