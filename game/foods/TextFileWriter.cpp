#include "game/foods/TextFileWriter.h"

#include <fstream>

#include "engine/core/Log.h"

namespace df {

bool TextFileWriter::Write(const std::string& path, const std::string& text) {
    // The ofstream closes itself when it leaves scope, whichever way the function returns.
    std::ofstream out(path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!out) {
        Log::Error("Could not open ", path, " for writing");
        return false;
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (out.fail()) {
        Log::Error("Could not write ", path);
        return false;
    }
    return true;
}

}  // namespace df
