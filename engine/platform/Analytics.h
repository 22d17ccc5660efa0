#pragma once
// The analytics sink: every named event with its one text value, in the order sent. This run's events
// stay in memory (for --dump-events); when the store is an SQLite file they are also appended to a
// table of their own in it (in the browser, to the IndexedDB store's event log), so the history
// survives the run. Design events (named parameters) are assembled alongside in the same order but
// never sent or kept in the file.

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace df {

class SqliteStore;

struct AnalyticsEvent {
    std::string name;
    std::string value;
    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

struct DesignEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> params;
    std::size_t eventsBefore = 0;  // how many plain events were sent before it: its place in the stream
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

    // Kept in memory only, in its place among the plain events.
    void Design(const std::string& name, std::vector<std::pair<std::string, std::string>> params);

    // This run's events, oldest first.
    const std::vector<AnalyticsEvent>& events() const { return events_; }
    const std::vector<DesignEvent>& designEvents() const { return designEvents_; }
    // Both kinds in the order sent, one object per line: {"name":…,"value":…} or
    // {"design":…,"params":{…}} with the parameter names sorted.
    void WriteJsonLines(std::ostream& out) const;

    // Every event kept in the file, oldest first.
    static std::vector<AnalyticsEvent> Stored(SqliteStore& store);

private:
    void Persist(const AnalyticsEvent& event);

    bool initialized_ = false;
    std::string channel_;
    std::vector<AnalyticsEvent> events_;
    std::vector<DesignEvent> designEvents_;
    bool persistFailing_ = false;
};

}  // namespace df
