#pragma once
// Helpers of the data tests: an in-memory store and the shipped data file.

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Json.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"

namespace df::test {

inline void InstallFreshStore() {
    Store::Install(std::make_unique<MemoryStore>());
}

inline std::string ReadSourceFile(const std::string& relative) {
    std::ifstream in(std::string(DF_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline Json ShippedGameDataJson() {
    return Json::parse(ReadSourceFile("assets/data/game_data.json"));
}

}  // namespace df::test
