#pragma once
// Plain text files for development exports. The stream is closed on every path, and a failed write is
// reported to the caller rather than swallowed.

#include <string>

namespace df {

class TextFileWriter {
  public:
    // Creates or replaces the file at path with text. False (with an error logged) when the file could
    // not be opened or written in full.
    static bool Write(const std::string& path, const std::string& text);
};

}  // namespace df
