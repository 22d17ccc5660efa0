// The analytics log kept in the SQLite store's file, in a table of its own beside the keys.

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/store/SqliteStore.h"

namespace df {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS analytics_events ("
    "id INTEGER PRIMARY KEY, channel TEXT NOT NULL, name TEXT NOT NULL, value TEXT NOT NULL)";
constexpr const char* kInsert = "INSERT INTO analytics_events (channel, name, value) VALUES (?1, ?2, ?3)";
// SQLite normally gives a new row an id one above the largest in the table, so sorting by id
// returns the events in the order they were inserted.
constexpr const char* kSelect = "SELECT name, value FROM analytics_events ORDER BY id";

bool Step(sqlite3_stmt* statement, int expected) {
    int rc = sqlite3_step(statement);
    return rc == expected;
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so the text must stay alive and
    // unchanged until the statement has run. Persist clears the bindings before its strings can go
    // away.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before its byte count, so the count belongs to the UTF-8 form. A NULL
    // column gives a null pointer and a count of 0, hence an empty string.
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return {text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// The table is made on first use of each store, so any store file can take events.
bool EnsureTable(SqliteStore& store) {
    sqlite3_stmt* create = store.CachedStatement(kCreateTable);
    if (!create) return false;
    bool ok = Step(create, SQLITE_DONE);
    // The statement is cached and runs again for the next event, so it is reset whether or not the
    // step succeeded.
    sqlite3_reset(create);
    return ok;
}

}  // namespace

void Analytics::Persist(const AnalyticsEvent& event) {
    auto* store = dynamic_cast<SqliteStore*>(&Store::Get());
    // With any other kind of store, or an SQLite store that is not persistent, the event stays in
    // memory only and nothing is logged.
    if (!store || !store->persistent()) return;
    sqlite3_stmt* insert = EnsureTable(*store) ? store->CachedStatement(kInsert) : nullptr;
    bool ok = false;
    if (insert) {
        BindText(insert, 1, channel_);
        BindText(insert, 2, event.name);
        BindText(insert, 3, event.value);
        ok = Step(insert, SQLITE_DONE);
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
    }
    if (ok) {
        // Success rearms the error message, so each unbroken run of failures is logged once. For
        // ok, fail, fail, ok, fail, only the second and fifth events log.
        persistFailing_ = false;
    } else if (!persistFailing_) {
        persistFailing_ = true;
        Log::Error("analytics: cannot keep event \"", event.name, "\" in \"", store->path(),
                   "\": ", sqlite3_errmsg(store->connection()), "; this run's events stay in memory");
    }
}

std::vector<AnalyticsEvent> Analytics::Stored(SqliteStore& store) {
    std::vector<AnalyticsEvent> events;
    sqlite3_stmt* select = EnsureTable(store) ? store.CachedStatement(kSelect) : nullptr;
    if (!select) return events;
    while (sqlite3_step(select) == SQLITE_ROW)
        events.push_back({ColumnText(select, 0), ColumnText(select, 1)});
    sqlite3_reset(select);
    return events;
}

}  // namespace df
