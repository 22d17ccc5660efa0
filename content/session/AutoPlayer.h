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
    // Cup lines: picks a glass, a spoon that is not the level's own; stops the spoon's arrow outside
    // the good band.
    bool wrongGlass = false;
    bool wrongSpoon = false;
    bool missBand = false;
    // Seconds the McFlurry's toppings are poured before the shake button; 0 pours until the bottle's
    // count ends the step.
    float toppingSeconds = 2.0f;
    // Nothing new for this long (no phase change, no action of the player) stops the run.
    float stuckSeconds = 60;
    // Takes the spins offered for a video on the turntables (false: declines them, as with --ads none
    // or skip, where no video would pay).
    bool watchVideos = true;
    // Visits the shop before every level whose number is a multiple of this and picks another pot
    // there; 0 never visits.
    int shopEvery = 3;
    // Buys a scene upgrade before a level when the upgrade button's mark shows it can.
    bool buyUpgrades = true;
};

struct LevelReport {
    int level = 0;
    std::string food;  // "Popsicle"
    bool rewardLevel = false;
    int stars = 0;
    int coins = 0;       // earned from the level scene's start to leaving it (the turntables' included)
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
    enum class Hold { None, Pour, Scatter, Freeze, Dip, Toppings, Stir };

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
        bool upgradeTried = false;   // went to the upgrade view once this level
        bool upgradeBought = false;  // pressed the upgrade button in the view
        int coinsBeforeUpgrade = 0;
        int coinsSpent = 0;  // on upgrades: the report counts the coins earned
        // Cup lines (McFlurry).
        bool cupLine = false;
        Vec3 machineAt{0};
        int machineStill = 0;  // glances in a row the soft-serve machine has not moved
        bool bottlePicked = false;
        bool toppingsPoured = false;
        bool shakePressed = false;
        int strokes = 0;
        bool glassPicked = false;
        bool spoonPicked = false;
        bool spoonPlaced = false;
    };

    Status Fail(const std::string& why);
    Status TrackLevel(double now);
    void Decide(GameManager& gm, double now);
    void KeepHolding(GameManager& gm, double now);

    // The screens around the levels: before the start, the wheels and the shop.
    bool TryBeforeStart(GameManager& gm, double now);
    bool TryUpgradeView(double now);
    void DecideLuck(double now);
    void DecideShop(double now);
    bool TryPickMould(GameManager& gm);
    // The cup lines' steps (content/session/AutoPlayerCup.cpp); true when the phase was theirs.
    bool DecideCup(GameManager& gm, double now);
    bool MachineSettled(GameManager& gm);
    bool TryPickBottle(GameManager& gm);
    bool TryPickCupRow(GameManager& gm, const std::string& row, bool wantOwn);
    bool TryStopArrow(GameManager& gm);
    bool KeepHoldingCup(GameManager& gm, double held);
    bool TryPickTaste(GameManager& gm);
    bool TryClick(const std::string& name, int index = -1);
    bool TryUnlockContinue();
    bool TryRewardStart();
    void StartHold(Hold kind, double now, std::optional<Vec2> at = std::nullopt);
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
    std::string lastScene_;
    int shopVisitLevel_ = 0;  // the level before which the shop was visited last
    bool shopPotPicked_ = false;
    int spinsClaimed_ = 0;  // on this visit to the turntables
    double prizeSeenAt_ = -1;  // when the prize view on screen came up
};

}  // namespace df
