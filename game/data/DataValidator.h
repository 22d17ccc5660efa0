#pragma once
// Checks a game data file for everything the game relies on but never checks itself: ids that must
// exist, contiguous ids, lists that must match a mould's regions, thresholds in order, weights that
// are not all zero, colours that parse, enough VIP tastes for a reward level, and the like.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

namespace df {

struct DataProblem {
    std::string table;  // root key of the file ("levelDatas"), or "" for the file itself
    std::string id;     // the record's id ("7"), "#3" for the third record when it has no id, or ""
    std::string field;  // the JSON key, or "" when the whole record is meant
    std::string message;

    // "levelDatas id=7 tasteOrder: ..." — one line naming table, record and field.
    std::string ToString() const;
    bool operator==(const DataProblem&) const = default;
};

// Every field whose JSON value cannot fill the record field (a string where a number belongs, ...).
std::vector<DataProblem> CheckFieldTypes(const Json& root);

// Every problem of a parsed file: the field types first; the rules only when the types are sound.
std::vector<DataProblem> ValidateGameData(const Json& root);

// Parses text first; a parse failure is one problem whose message holds "name:line:column".
std::vector<DataProblem> ValidateGameDataText(std::string_view text, std::string_view sourceName);

}  // namespace df
