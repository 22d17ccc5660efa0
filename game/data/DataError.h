#pragma once
// What went wrong loading the game data or finding a record it should hold. The headless game exits
// with ExitCode(); the window game shows PlayerMessage() and exits too.

#include <string>

namespace df {

struct DataError {
    std::string file;  // the file read, or the resource path when no file backs it
    int line = 0;      // 0 when there is no position (missing file, missing record)
    int column = 0;
    std::string message;  // one line, naming file and position or the missing record

    static constexpr int ExitCode() { return 2; }
    // A sentence the player can read, in the current language, with the details for a bug report.
    std::string PlayerMessage() const;
};

}  // namespace df
