/*
 * Keeps plain and design events in two vectors and merges them into one stream when they are
 * written out. Each plain event goes on to Persist as soon as it is recorded, while a design event
 * only notes how many plain events came before it.
 */
#include "engine/platform/Analytics.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace df {
namespace {

std::unique_ptr<Analytics>& Installed() {
    static std::unique_ptr<Analytics> analytics;
    return analytics;
}

}  // namespace

Analytics& Analytics::Get() {
    auto& analytics = Installed();
    // This also runs after Install was given null, so the next caller starts with an empty
    // instance.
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

void Analytics::WriteJsonLines(std::ostream& out) const {
    auto write = [&](const Json& line) {
        out << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    };
    auto design = designEvents_.begin();
    auto writeDesignUpTo = [&](std::size_t sent) {
        // The iterator only moves forward, so each design event is written once. With two plain
        // events and eventsBefore values 0, 2 and 2, the first comes out ahead of plain event 0
        // and the other two after plain event 1.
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
    // Writes the design events sent after the last plain one, or all of them when there are no
    // plain events.
    writeDesignUpTo(events_.size());
}

}  // namespace df
