#pragma once
// The built-in player: plays levels through the real input path as a person would. It looks at the
// canvas (which rows and buttons are up, what their pictures show), at the level's record (which
// mould and tastes the guest wants, how long each region pours) and at the freezing slider's marks,
// and answers with pointer presses, holds and releases pushed into the engine's input. It never
// calls a step of the game itself.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace df {

class GameObject;
class GameSession;
class GameManager;
struct ModelBase;

struct AutoPlayOptions {
    int levels = 1;
    // A careless player: picks a mould that is not the level's own.
    bool wrongMould = false;
    // Lifts each pour at half its time and presses again; releases the first freeze before the
    // front-good mark (the slider runs back) and then freezes properly; a taiyaki is then taken out
    // before its perfect mark (underdone).
    bool earlyRelease = false;
    // Keeps the finger down on each pour until the pour cuts itself off.
    bool overPour = false;
    // Holds the freeze (or the bake) until the timer runs out.
    bool freezeToLimit = false;
    // Picks for every region the taste it picked for the first one, when the row offers it.
    bool sameTaste = false;
    // Holds the dip well past the line.
    bool deepDip = false;
    // Scatters toppings for this many seconds, then presses the next button; 0 scatters until the
    // shaker is spent.
    float scatterSeconds = 0;
    // Nothing new for this long (no phase change, no action of the player) stops the run.
    float stuckSeconds = 60;
};

struct LevelReport {
    int level = 0;
    std::string food;  // "Popsicle"
    bool rewardLevel = false;
    int stars = 0;
    int coins = 0;       // paid during the level
    double seconds = 0;  // game time from the level scene's start to leaving it
};

class AutoPlayer {
  public:
    enum class Status { Running, Done, Failed };

    AutoPlayer(GameSession& session, AutoPlayOptions options);

    // Called before every tick; pushes this tick's input.
    Status BeforeTick();
    // Ticks the session until the levels are played or the run cannot go on.
    Status Run();

    const std::string& failure() const { return failure_; }
    const std::vector<LevelReport>& reports() const { return reports_; }
    void SetLevelSink(std::function<void(const LevelReport&)> sink) { levelSink_ = std::move(sink); }
    // "level=1 food=Popsicle stars=3 coins=60 seconds=41.283"
    static std::string FormatReport(const LevelReport& report);

  private:
    enum class Hold { None, Pour, Scatter, Freeze, Dip };

    // Per level: what the player has done so far.
    struct LevelState {
        ObjectId controller;
        int ticksSeen = 0;
        LevelReport report;
        int coinsAtStart = 0;
        double startTime = 0;
        const ModelBase* mould = nullptr;
        int regions = 0;
        std::vector<float> pourTimes;
        std::string firstTaste;  // the picture of the taste picked for the first region
        bool mouldPicked = false;
        int tastesPicked = 0;
        int poursDone = 0;
        float pouredSoFar = 0;  // seconds of the current region already poured
        bool pourLifted = false;
        int pourHolds = 0;
        bool seasoningAsked = false;
        bool scattered = false;
        bool nextPressed = false;
        int freezeHolds = 0;
        int dipHolds = 0;
        bool dipFinishPressed = false;
        bool rewardStartPressed = false;
        double rewardStartAt = 0;
        bool resultContinued = false;
        bool unlockContinued = false;
    };

    Status Fail(const std::string& why);
    Status TrackLevel(double now);
    void Decide(GameManager& gm, double now);
    void KeepHolding(GameManager& gm, double now);

    bool TryPickMould(GameManager& gm);
    bool TryPickTaste(GameManager& gm);
    bool TryClick(const std::string& name, int index = -1);
    bool TryUnlockContinue();
    bool TryRewardStart();
    void StartHold(Hold kind, double now);
    void EndHold(double now);

    void Press(const Vec2& at);
    void Release();
    void ClickAt(const GameObject& target);
    void Acted(double now, double pause);

    GameSession& session_;
    AutoPlayOptions options_;
    LevelState level_;
    bool inLevel_ = false;
    int played_ = 0;
    std::vector<LevelReport> reports_;
    std::function<void(const LevelReport&)> levelSink_;
    std::string failure_;

    bool releasePending_ = false;
    Vec2 pointer_{0};
    Hold hold_ = Hold::None;
    double holdStart_ = 0;
    double nextDecision_ = 0;
    bool idleLook_ = false;  // the wait is a glance, not a pause after an action
    double lastProgress_ = 0;
    std::string lastPhase_;
    std::string lastAction_ = "none";
    std::vector<std::string> actionsThisPhase_;
};

}  // namespace df
