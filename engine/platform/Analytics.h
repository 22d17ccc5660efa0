#pragma once
// The analytics sink: every named event with its one text value, in the order sent. This run's events
// stay in memory (for --dump-events); when the store is an SQLite file they are also appended to a
// table of their own in it, so the history survives the run.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace df {

class SqliteStore;

struct AnalyticsEvent {
    std::string name;
    std::string value;
    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

class Analytics {
public:
    static Analytics& Get();
    static void Install(std::unique_ptr<Analytics> analytics);

    void Init(const std::string& appKey, const std::string& channel);
    bool initialized() const { return initialized_; }
    const std::string& channel() const { return channel_; }

    // Recorded whether or not Init ran: nothing the game reports is dropped.
    void Event(const std::string& name, const std::string& value);

    // This run's events, oldest first.
    const std::vector<AnalyticsEvent>& events() const { return events_; }
    // One {"name":…,"value":…} object per line.
    void WriteJsonLines(std::ostream& out) const;

    // Every event kept in the file, oldest first.
    static std::vector<AnalyticsEvent> Stored(SqliteStore& store);

private:
    void Persist(const AnalyticsEvent& event);

    bool initialized_ = false;
    std::string channel_;
    std::vector<AnalyticsEvent> events_;
    bool persistFailing_ = false;
};

}  // namespace df
