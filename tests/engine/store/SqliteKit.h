#pragma once
// Reading and writing a store file behind the store's back, as another program would.

#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace df::testing {

// The text of every value the statement gives, concatenated ("ok", "0", a column's values).
inline std::string PragmaText(const std::string& file, const char* pragma) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::string result;
    sqlite3_exec(
        db, pragma,
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += values[0] ? values[0] : "";
            return 0;
        },
        &result, nullptr);
    sqlite3_close(db);
    return result;
}

inline void ExecSql(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

}  // namespace df::testing
