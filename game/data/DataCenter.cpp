/*
 * Loads the game data and keeps the last failure for later inquiry. Each failure is logged, stored
 * in lastError_ and handed to the caller, and a successful load clears the stored one.
 * LoadValidated checks the raw JSON first and then leaves the actual loading to Load.
 */
#include "game/data/DataCenter.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/data/DataManager.h"
#include "game/data/DataValidator.h"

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
    // Init runs before the new data replaces gd, and a failed read returns earlier, so the
    // previous data stays in place on failure.
    loaded->Init();
    gd = std::move(loaded);
    lastError_ = {};
    return true;
}

bool DataCenter::LoadValidated(DataError* error) {
    Json json;
    DataError failure;
    // If the read fails, failure already holds the reason and control drops to the shared
    // reporting below.
    if (DataManager::GetInstance().ReadJson(kGameDataPath, json, &failure)) {
        const auto problems = ValidateGameData(json);
        if (problems.empty()) return Load(error);
        const std::string file = Resources::FileFor(kGameDataPath);
        failure.file = file.empty() ? kGameDataPath : file;
        // Only the first problem is spelled out; with three problems the message adds "and 2
        // more".
        failure.message = failure.file + ": " + problems.front().ToString();
        if (problems.size() > 1)
            failure.message += " (and " + std::to_string(problems.size() - 1) +
                               " more: dessert-factory validate " + failure.file + " lists them)";
    }
    Log::Error(failure.message);
    lastError_ = failure;
    if (error) *error = failure;
    return false;
}

// Builds and records the error but does not throw; the caller decides how to go on.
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
