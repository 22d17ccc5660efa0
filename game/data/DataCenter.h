#pragma once
// Holds the loaded game data, G::dc.gd.

#include <memory>
#include <string>

#include "game/data/DataError.h"
#include "game/data/GameData.h"

namespace df {

class DataCenter {
  public:
    static constexpr const char* kGameDataPath = "data/game_data";

    std::unique_ptr<GameData> gd;

    // Reads "data/game_data" and builds its dictionaries. On failure logs one error line, keeps the
    // data loaded before (if any) and returns false with *error filled.
    bool Load(DataError* error = nullptr);
    // Load() once the file has passed every rule of `dessert-factory validate`; otherwise false with
    // the validator's first problem. The game's start uses it, so a file validate refuses is never played.
    bool LoadValidated(DataError* error = nullptr);
    const DataError& LastError() const { return lastError_; }

    // For a record that the data names but lacks: logs one error line and returns the error, e.g.
    // MissingRecord("levelDatas", 7, "globalLevelDatas 12 levelDatasId").
    DataError MissingRecord(const std::string& table, const std::string& id, const std::string& wantedBy);

    // dict.Get(key), or null after reporting the missing record.
    template <class Dict, class Key>
    auto Require(const Dict& dict, const Key& key, const std::string& table, const std::string& id,
                 const std::string& wantedBy, DataError* error = nullptr) {
        auto* record = dict.Get(key);
        if (!record) {
            DataError missing = MissingRecord(table, id, wantedBy);
            if (error) *error = missing;
        }
        return record;
    }

  private:
    DataError lastError_;
};

}  // namespace df
