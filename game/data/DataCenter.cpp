#include "game/data/DataCenter.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/data/DataManager.h"

namespace df {

bool DataCenter::Load(DataError* error) {
    DataError failure;
    auto loaded = DataManager::GetInstance().ReadObject<GameData>(kGameDataPath, &failure);
    if (!loaded) {
        Log::Error(failure.message);
        lastError_ = failure;
        if (error) *error = failure;
        return false;
    }
    loaded->Init();
    gd = std::move(loaded);
    lastError_ = {};
    return true;
}

DataError DataCenter::MissingRecord(const std::string& table, const std::string& id,
                                    const std::string& wantedBy) {
    DataError missing;
    std::string file = Resources::FileFor(kGameDataPath);
    missing.file = file.empty() ? kGameDataPath : file;
    missing.message = missing.file + ": " + table + " has no record " + id + " (named by " + wantedBy + ")";
    Log::Error(missing.message);
    lastError_ = missing;
    return missing;
}

}  // namespace df
