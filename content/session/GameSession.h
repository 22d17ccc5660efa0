#pragma once
// One headless run of the game: an engine with the frame services, the player's store (in memory
// unless a file is named), the seed, a fixed clock, the ad network's mode, every piece of content,
// and the start scene. Ticks one 1/60 s frame at a time and notes every change of the level phase
// with its game time, so runners, tests and benchmarks share one way of starting the game.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/AdNetwork.h"
#include "engine/store/KeyValueStore.h"

namespace df {

class Engine;
class GameManager;

struct SessionOptions {
    std::uint32_t seed = 1;
    std::string storePath;          // empty: an in-memory store that never touches the player's saves
    // With no storePath: makes the store instead of the in-memory one (the browser's saves).
    std::function<std::unique_ptr<KeyValueStore>()> makeStore;
    bool storeInOwnFolder = false;  // storePath lies in the game's own data folder (the window's saves)
    bool fresh = false;             // start from an empty store
    std::string language;  // "en" or "cn"; empty keeps the stored one (or the default of a first start)
    std::optional<std::int64_t> now;  // clock ticks; the fixed headless time when unset
    AdMode ads = AdMode::Rewarding;
    bool profile = false;  // measure wall time per phase
    int level = 0;         // above 0: the store is placed at this level ("GameLevel") before the start
    // Keys written into the store before the game starts (after --fresh, --level and --lang): how a test or a
    // picture places the player at a level, with coins, ...
    std::vector<std::pair<std::string, StoreValue>> storeValues;
};

struct PhaseChange {
    double time = 0;    // game seconds since the session started
    std::string phase;  // "GamePhase_Freezing", or empty when no level runs
};

// The parts of a tick that --profile tells apart.
enum class TickPart { Input, Physics, Scripts, Animation, Count };
const char* ToString(TickPart part);

// Wall time spent in the ticks of each phase, and in each part of those ticks.
struct PhaseCost {
    std::int64_t ticks = 0;
    double seconds = 0;
    double parts[static_cast<int>(TickPart::Count)] = {};
};

class GameSession {
  public:
    explicit GameSession(SessionOptions options = {});
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // "en" / "cn" are the only languages.
    static bool IsLanguage(const std::string& code);

    // Registers the content and builds the start scene; the level scene follows on the first ticks.
    void Start();
    // One frame of 1/60 s; with render, its render stage runs the engine's render hooks as the
    // window's last tick of a drawn frame does.
    void Tick(bool render = false);
    void RunSeconds(double seconds);

    Engine& engine() { return *engine_; }
    // Why the store file is not in use (not the game's, read-only, ...), naming it; "" when it is or
    // when no file was asked for. The run then keeps its values in memory.
    const std::string& storeProblem() const { return storeProblem_; }
    // Unscaled game seconds since the start (ads hold the game's own time, not this one).
    double time() const;
    // The live level controller of the level scene, or null.
    static GameManager* Level();
    // "GamePhase_Waiting", or empty outside a level.
    static std::string Phase();
    // The same without a copy (the names are string literals).
    static const char* PhaseName();

    // Every phase change so far, oldest first; the sink (if any) hears each as it happens.
    const std::vector<PhaseChange>& trace() const { return trace_; }
    void SetTraceSink(std::function<void(const PhaseChange&)> sink) { traceSink_ = std::move(sink); }
    // "t=12.350 phase=GamePhase_Freezing"
    static std::string FormatTrace(const PhaseChange& change);

    const std::map<std::string, PhaseCost>& profile() const { return profile_; }
    // Wall seconds spent inside Tick, and in Start (content registration and the start scene).
    double wallSeconds() const { return wallSeconds_; }
    double startSeconds() const { return startSeconds_; }

    // Stamps of the profiled tick's stages (called by the session's own hooks and probe).
    void Stamp(TickPart part);

  private:
    void NotePhase();
    void InstallProbes();

    SessionOptions options_;
    std::string storeProblem_;
    std::unique_ptr<Engine> engine_;
    std::vector<PhaseChange> trace_;
    std::function<void(const PhaseChange&)> traceSink_;
    std::string lastPhase_;
    const char* enteredPhase_ = "";  // the phase the level last entered (a name from ToString)
    bool started_ = false;
    std::map<std::string, PhaseCost> profile_;
    double wallSeconds_ = 0;
    double startSeconds_ = 0;
    std::chrono::steady_clock::time_point stamps_[static_cast<int>(TickPart::Count)];
    bool stamped_[static_cast<int>(TickPart::Count)] = {};
};

}  // namespace df
