/*
 * Turns a packaged resource into parsed JSON and, when that or the later conversion into a record
 * goes wrong, fills the caller's DataError. ReadJson covers a missing file and malformed text;
 * Fail covers JSON that parsed but did not fit the record.
 */
#include "game/data/DataManager.h"

#include "game/data/DataValidator.h"

namespace df {

DataManager& DataManager::GetInstance() {
    static DataManager instance;
    return instance;
}

bool DataManager::ReadJson(const std::string& filename, Json& out, DataError* error) {
    std::string file = Resources::FileFor(filename);
    auto text = Resources::LoadText(filename);
    if (!text) {
        if (error) {
            error->file = Resources::LookedFor(filename);
            error->line = error->column = 0;
            error->message = error->file + ": the game data file is missing";
        }
        return false;
    }
    JsonError parseError;
    auto parsed = ParseJson(*text, file.empty() ? filename : file, &parseError);
    if (!parsed) {
        if (error) {
            error->file = file.empty() ? filename : file;
            error->line = parseError.line;
            error->column = parseError.column;
            error->message = parseError.message;
        }
        return false;
    }
    // Written only on success, so a failed read leaves the caller's value untouched.
    out = std::move(*parsed);
    return true;
}

void DataManager::Fail(const std::string& filename, const Json& json, const std::string& what,
                       DataError* error) {
    if (!error) return;
    std::string file = Resources::FileFor(filename);
    error->file = file.empty() ? filename : file;
    error->line = error->column = 0;
    // The reader's message has no position; the type check names the record and field instead.
    auto problems = CheckFieldTypes(json);
    // The first problem found wins; the reader's own text is the fallback when the field check
    // finds nothing.
    error->message = error->file + ": " + (problems.empty() ? what : problems.front().ToString());
}

}  // namespace df
