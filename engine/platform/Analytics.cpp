#include "engine/platform/Analytics.h"

#ifndef DF_WEB
#include <sqlite3.h>
#endif

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#ifndef DF_WEB
#include "engine/store/SqliteStore.h"
#endif

namespace df {
namespace {

#ifndef DF_WEB
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS analytics_events ("
    "id INTEGER PRIMARY KEY, channel TEXT NOT NULL, name TEXT NOT NULL, value TEXT NOT NULL)";
constexpr const char* kInsert = "INSERT INTO analytics_events (channel, name, value) VALUES (?1, ?2, ?3)";
constexpr const char* kSelect = "SELECT name, value FROM analytics_events ORDER BY id";

#endif

std::unique_ptr<Analytics>& Installed() {
    static std::unique_ptr<Analytics> analytics;
    return analytics;
}

#ifndef DF_WEB
bool Step(sqlite3_stmt* statement, int expected) {
    int rc = sqlite3_step(statement);
    return rc == expected;
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return {text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// The table is made on first use of each store, so any store file can take events.
bool EnsureTable(SqliteStore& store) {
    sqlite3_stmt* create = store.CachedStatement(kCreateTable);
    if (!create) return false;
    bool ok = Step(create, SQLITE_DONE);
    sqlite3_reset(create);
    return ok;
}

#endif
}  // namespace

Analytics& Analytics::Get() {
    auto& analytics = Installed();
    if (!analytics) analytics = std::make_unique<Analytics>();
    return *analytics;
}

void Analytics::Install(std::unique_ptr<Analytics> analytics) {
    Installed() = std::move(analytics);
}

void Analytics::Init(const std::string& appKey, const std::string& channel) {
    if (appKey.empty()) Log::Warning("analytics: started without an application key");
    // The key identifies the game to the service; it is not logged.
    initialized_ = true;
    channel_ = channel;
}

void Analytics::Event(const std::string& name, const std::string& value) {
    events_.push_back({name, value});
    Persist(events_.back());
}

void Analytics::Design(const std::string& name, std::vector<std::pair<std::string, std::string>> params) {
    designEvents_.push_back({name, std::move(params), events_.size()});
}

void Analytics::Persist(const AnalyticsEvent& event) {
#ifdef DF_WEB
    (void)event;  // the browser keeps this run's events in memory only
#else
    auto* store = dynamic_cast<SqliteStore*>(&Store::Get());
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
        persistFailing_ = false;
    } else if (!persistFailing_) {
        persistFailing_ = true;
        Log::Error("analytics: cannot keep event \"", event.name, "\" in \"", store->path(),
                   "\": ", sqlite3_errmsg(store->connection()), "; this run's events stay in memory");
    }
#endif
}

void Analytics::WriteJsonLines(std::ostream& out) const {
    auto write = [&](const Json& line) {
        out << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    };
    auto design = designEvents_.begin();
    auto writeDesignUpTo = [&](std::size_t sent) {
        for (; design != designEvents_.end() && design->eventsBefore <= sent; ++design) {
            Json params = Json::object();  // a sorted map: the same bytes whatever order the caller gave
            for (const auto& [key, value] : design->params) params[key] = value;
            write({{"design", design->name}, {"params", params}});
        }
    };
    for (std::size_t i = 0; i < events_.size(); ++i) {
        writeDesignUpTo(i);
        write({{"name", events_[i].name}, {"value", events_[i].value}});
    }
    writeDesignUpTo(events_.size());
}

#ifndef DF_WEB
std::vector<AnalyticsEvent> Analytics::Stored(SqliteStore& store) {
    std::vector<AnalyticsEvent> events;
    sqlite3_stmt* select = EnsureTable(store) ? store.CachedStatement(kSelect) : nullptr;
    if (!select) return events;
    while (sqlite3_step(select) == SQLITE_ROW)
        events.push_back({ColumnText(select, 0), ColumnText(select, 1)});
    sqlite3_reset(select);
    return events;
}
#endif

}  // namespace df
