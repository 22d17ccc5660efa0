#include "content/session/AutoPlayer.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "content/session/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/AdNetwork.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceLookup.h"
#include "game/data/G.h"
#include "game/data/GameData.h"
#include "game/data/ModelParam.h"
#include "game/data/RewardLevelManage.h"
#include "game/data/Scenes.h"
#include "game/level/FoodLine.h"
#include "game/level/GameManager.h"
#include "game/level/PopsicleSetting.h"
#include "game/services/StartScene.h"
#include "game/ui/ChoiceRows.h"
#include "game/ui/TasteRow.h"
#include "game/world/GameScene.h"

namespace df {

namespace {

// How the player holds: a pour a little past its time (the grade peaks near 1.18 x), the freeze to
// the middle of the perfect window, the dip until the sauce reaches the line.
constexpr float kPourHold = 1.15f;
constexpr float kDipLineOffset = 0.45f;  // the line counts as reached this far above the sauce
constexpr double kPauseAfterClick = 0.3;
constexpr double kPauseAfterPour = 1.2;  // the taste buttons come back a second after a pour
constexpr double kPauseAfterRelease = 0.3;
constexpr double kPauseAfterTap = 1.0;
constexpr double kIdleLook = 0.1;
constexpr double kPauseAfterUpgrade = 1.5;  // the new item shows itself off
constexpr double kPrizeLook = 2.8;          // a turntable prize, until its coins have arrived
constexpr double kRewardStartRetry = 3.0;
constexpr int kDipPressesBeforeFinish = 4;
constexpr double kDeepDipSeconds = 2.5;
constexpr float kMaxPourHold = 15, kMaxScatterHold = 20, kMaxFreezeHold = 40, kMaxDipHold = 8;

// The unlock panel's ways on: its next button, or the "no thanks" of the video offer.
const char* UnlockContinueNames[] = {"nextButton", "ContinueButton"};

std::vector<int> ParseIds(const std::string& text) {
    std::vector<int> ids;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) {
        try {
            ids.push_back(std::stoi(part));
        } catch (...) {
        }
    }
    return ids;
}

std::string Basename(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A picture shows a record when its sprite carries the record's icon, its name, or its path.
bool Shows(const std::string& sprite, const std::string& icon, const std::string& name,
           const std::string& path) {
    return !sprite.empty() &&
           (sprite == icon || sprite == name || sprite == path || sprite == Basename(path));
}

std::string SpriteOf(Transform& button) {
    if (button.childCount() == 0) return {};
    const Image* image = button.GetChild(0)->gameObject()->GetComponent<Image>();
    return image ? image->spriteName() : std::string();
}

// The buttons of a row that a press would reach now, in child order.
std::vector<GameObject*> ReadyButtons(const std::string& rowName) {
    std::vector<GameObject*> out;
    GameObject* row = InterfaceLookup::Find(rowName);
    if (!row) return out;
    for (Transform* child : row->transform().children()) {
        GameObject* go = child->gameObject();
        if (go->activeInHierarchy() && InterfaceLookup::IsReadyForClick(*go)) out.push_back(go);
    }
    return out;
}

const ModelBase* ModelShown(const std::string& sprite, TargetFood food) {
    for (const auto& [key, model] : G::dc.gd->foodModelsDict) {
        if (key.first != food) continue;
        if (Shows(sprite, model->modelIcon, model->modelName,
                  ChoiceRows::ModelFolder(food) + model->modelName))
            return model;
    }
    return nullptr;
}

std::string FoodName(TargetFood food) {
    std::string name = ToString(food);
    const auto bar = name.find('_');
    return bar == std::string::npos ? name : name.substr(bar + 1);
}

// The tastes the guest wants in pour order: the taiyaki's batter, filling, batter.
std::string LevelTasteOrder(const GameManager& gm) {
    if (!gm.IsMakeSnapperBake()) return gm.levelData.tasteOrder;
    const std::string out = std::to_string(gm.levelData.tasteOut);
    return out + "," + std::to_string(gm.levelData.tasteIn) + "," + out;
}

bool IsRewardLevel() {
    return RewardLevelManage::_instance && RewardLevelManage::_instance->isRewardLevel;
}

}  // namespace

AutoPlayer::AutoPlayer(GameSession& session, AutoPlayOptions options)
    : session_(session), options_(options) {}

std::string AutoPlayer::FormatReport(const LevelReport& r) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "level=%d food=%s%s stars=%d coins=%d seconds=%.3f", r.level,
                  r.food.c_str(), r.rewardLevel ? " reward" : "", r.stars, r.coins, r.seconds);
    return buffer;
}

AutoPlayer::Status AutoPlayer::Fail(const std::string& why) {
    failure_ = why;
    if (hold_ != Hold::None) Release();
    hold_ = Hold::None;
    return Status::Failed;
}

AutoPlayer::Status AutoPlayer::Run() {
    for (;;) {
        const Status status = BeforeTick();
        if (status != Status::Running) return status;
        session_.Tick();
    }
}

// --- Input, as a finger would give it ---

void AutoPlayer::Press(const Vec2& at) {
    pointer_ = at;
    InputSystem& input = session_.engine().input();
    input.Push({PointerEventKind::MouseMove, at, 0});
    input.Push({PointerEventKind::MouseDown, at, 0});
}

void AutoPlayer::Release() {
    session_.engine().input().Push({PointerEventKind::MouseUp, pointer_, 0});
}

void AutoPlayer::ClickAt(const GameObject& target) {
    Press(InterfaceLookup::Centre(target));
    releasePending_ = true;
}

void AutoPlayer::Acted(double now, double pause) {
    nextDecision_ = now + pause;
    idleLook_ = false;
    // Only something not yet done in this phase is progress: a tap the game does not answer, or a
    // hold it does not end, repeated, is not.
    if (std::find(actionsThisPhase_.begin(), actionsThisPhase_.end(), lastAction_) ==
        actionsThisPhase_.end()) {
        actionsThisPhase_.push_back(lastAction_);
        lastProgress_ = now;
    }
}

// --- The level being played ---

AutoPlayer::Status AutoPlayer::TrackLevel(double now) {
    Engine& engine = session_.engine();
    const std::string& scene = engine.activeScene();
    // A scene this build lacks leaves the game where it was, waiting for nothing.
    if (!engine.missingScene().empty()) {
        return Fail("the game asked for " + engine.missingScene() + " after level " +
                    std::to_string(level_.report.level) + ", which is not in this build");
    }
    if (!scene.empty() && scene != Scenes::INDEX_SCENE && scene != START_SCENE && scene != Scenes::LUCK_SCENE &&
        scene != Scenes::SHOP_SCENE) {
        return Fail("the game went to " + scene + " after level " + std::to_string(level_.report.level) +
                    "; the built-in player knows the level, the turntables and the shop");
    }
    GameManager* gm = GameManager::instance;
    if (!gm) return Status::Running;
    if (gm->id() != level_.controller) {
        auto& store = Store::Get();
        if (inLevel_ && level_.resultContinued) {
            // The level scene was left for the next one: the old level's outcome is still stored.
            LevelReport report = level_.report;
            report.stars = store.GetInt(G::GAME_RESULT_STAR, 0);
            report.coins = store.GetInt(G::GAME_COIN, 0) - level_.coinsAtStart + level_.coinsSpent;
            report.seconds = now - level_.startTime;
            reports_.push_back(report);
            if (levelSink_) levelSink_(report);
            if (++played_ >= options_.levels) return Status::Done;
        }
        level_ = LevelState{};
        level_.controller = gm->id();
        level_.startTime = now;
        level_.coinsAtStart = store.GetInt(G::GAME_COIN, 0);
        level_.report.level = store.GetInt(G::GAME_LEVEL, 1);
        inLevel_ = true;
        lastProgress_ = now;
        return Status::Running;
    }
    // The controller's level start runs in the first tick of the scene.
    if (++level_.ticksSeen == 2) {
        level_.report.food = FoodName(gm->curTargetFood);
        // The cup lines have no moulds: one pour per taste the guest asks for.
        level_.cupLine = gm->IsMakeMcFlurry();
        if (level_.cupLine) {
            level_.mouldPicked = true;
            level_.regions = static_cast<int>(ParseIds(gm->levelData.tasteOrder).size());
        }
        level_.report.rewardLevel = IsRewardLevel();
        if (!gm->levelReady) {
            const std::string why = !gm->dataReady || FindFoodLine(gm->curTargetFood)
                                        ? gm->dataError.PlayerMessage()
                                        : "its line (" + level_.report.food + ") is not in this build";
            return Fail("level " + std::to_string(level_.report.level) + " cannot be played: " + why);
        }
    }
    return Status::Running;
}

AutoPlayer::Status AutoPlayer::BeforeTick() {
    const double now = session_.time();
    if (releasePending_) {  // the second half of a tap
        Release();
        releasePending_ = false;
        return Status::Running;
    }
    if (const Status s = TrackLevel(now); s != Status::Running) return s;

    const std::string& scene = session_.engine().activeScene();
    if (lastScene_ != scene) {
        lastScene_ = scene;
        lastProgress_ = now;
        actionsThisPhase_.clear();
        spinsClaimed_ = 0;
        prizeSeenAt_ = -1;
        if (nextDecision_ > now && idleLook_) nextDecision_ = now;
    }
    const char* phase = GameSession::PhaseName();
    if (lastPhase_ != phase) {
        lastPhase_ = phase;
        lastProgress_ = now;
        actionsThisPhase_.clear();
        // A new phase is looked at at once, not at the next glance.
        if (nextDecision_ > now && idleLook_) nextDecision_ = now;
    }
    if (AdNetwork::Get().IsShowing()) {
        lastProgress_ = now;  // an ad holds the game; the player waits for it to close
        return Status::Running;
    }
    GameManager* gm = GameSession::Level();
    if (gm && level_.ticksSeen >= 2) {
        if (hold_ != Hold::None) {
            KeepHolding(*gm, now);
        } else if (now + 1e-9 >= nextDecision_) {
            Decide(*gm, now);
        }
    } else if (now + 1e-9 >= nextDecision_ && scene == Scenes::LUCK_SCENE) {
        DecideLuck(now);
    } else if (now + 1e-9 >= nextDecision_ && scene == Scenes::SHOP_SCENE) {
        DecideShop(now);
    }
    if (!failure_.empty()) return Status::Failed;
    if (now - lastProgress_ > options_.stuckSeconds) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.0f", options_.stuckSeconds);
        if (!*phase && !inLevel_)
            return Fail(std::string("no level started within ") + buffer + " s of game time");
        const std::string where = *phase ? std::string("in ") + phase : "between levels";
        return Fail("level " + std::to_string(level_.report.level) + " is stuck " + where + " for " + buffer +
                    " s of game time (the player's last action: " + lastAction_ + ")");
    }
    return Status::Running;
}

namespace {

// The phase in which a held finger pours: the cone pipes its cream instead.
GamePhase PourPhase(const GameManager& gm) {
    return gm.IsMakeConeIceCream() ? GamePhase::MakeCurveConeIceCream : GamePhase::PourWater;
}

}  // namespace

void AutoPlayer::Decide(GameManager& gm, double now) {
    const GamePhase phase = gm.gp;
    if (level_.pourLifted) {
        level_.pourLifted = false;
        if (phase != PourPhase(gm)) {  // the region is poured; the next one is offered later
            ++level_.poursDone;
            level_.pouredSoFar = 0;
            level_.pourHolds = 0;
            Acted(now, kPauseAfterPour);
            return;
        }
    }
    if (level_.report.rewardLevel && (phase == GamePhase::Prepare || phase == GamePhase::StartOpenMould)) {
        if (TryRewardStart()) Acted(now, kPauseAfterClick);
        return;  // a reward level starts from its panel, never from a tap on the scene
    }
    if (phase == GamePhase::Prepare && level_.upgradeTried && TryUpgradeView(now)) return;
    if (phase == GamePhase::StartOpenMould && TryBeforeStart(gm, now)) return;
    if (phase == GamePhase::StartOpenMould) {
        const auto free = InterfaceLookup::PointOverNothing();
        if (!free) {
            failure_ = "no point of the screen is free to tap the level's start";
            return;
        }
        Press(*free);
        releasePending_ = true;
        lastAction_ = "tap to start";
        Acted(now, kPauseAfterTap);
        return;
    }
    if (!level_.mouldPicked && TryPickMould(gm)) return Acted(now, kPauseAfterClick);
    if (level_.mouldPicked && level_.tastesPicked == level_.poursDone && level_.poursDone < level_.regions &&
        TryPickTaste(gm))
        return Acted(now, kPauseAfterClick);
    if (level_.mouldPicked && level_.poursDone >= level_.regions && !level_.seasoningAsked &&
        TryClick("toAddSeasoningBtn")) {
        level_.seasoningAsked = true;
        return Acted(now, kPauseAfterClick);
    }
    switch (phase) {
        case GamePhase::PourWater:
        case GamePhase::MakeCurveConeIceCream:
            // The taiyaki's top batter is chosen by the game, not by the player.
            if (gm.IsMakeSnapperBake() && level_.poursDone == 2 && level_.tastesPicked == 2) ++level_.tastesPicked;
            // The McFlurry's machine pours where it stands: the player waits for it to arrive.
            if (level_.tastesPicked > level_.poursDone && (!level_.cupLine || MachineSettled(gm)))
                StartHold(Hold::Pour, now);
            if (level_.cupLine && hold_ == Hold::None) {
                nextDecision_ = now + kIdleLook;
                idleLook_ = true;
            }
            return;
        case GamePhase::AddSeasoning:
            if (!level_.scattered) {
                StartHold(Hold::Scatter, now);
            } else if (!level_.nextPressed && TryClick("toNextBtn")) {
                level_.nextPressed = true;
                Acted(now, kPauseAfterClick);
            }
            return;
        case GamePhase::Freezing:
            StartHold(Hold::Freeze, now);
            return;
        case GamePhase::AddCuiPi:
            // A player who cannot reach the line after a few presses takes the finish button.
            if (level_.dipHolds >= kDipPressesBeforeFinish && !level_.dipFinishPressed &&
                TryClick("toAddCuiPiBtn")) {
                level_.dipFinishPressed = true;
                Acted(now, kPauseAfterClick);
                return;
            }
            StartHold(Hold::Dip, now);
            return;
        default:
            // The glass, spoon and arrow end the cone as they end the McFlurry.
            if ((level_.cupLine || gm.IsMakeConeIceCream()) && DecideCup(gm, now)) return;
            break;
    }
    // The rating prompt holds the next level until it is answered; then the next button again.
    if (level_.unlockContinued && TryClick("rateCancelBtn")) {
        level_.unlockContinued = false;
        return Acted(now, kPauseAfterClick);
    }
    // A failed opening offers only a retry.
    if (TryClick("failRetryBtn")) return Acted(now, kPauseAfterClick);
    if (!level_.resultContinued && TryClick("continueBtn")) {
        level_.resultContinued = true;
        return Acted(now, kPauseAfterClick);
    }
    if (level_.resultContinued && !level_.unlockContinued && TryUnlockContinue()) {
        level_.unlockContinued = true;
        return Acted(now, kPauseAfterClick);
    }
    // Nothing to do yet: look again a moment later (a person's glance, and no canvas search per tick).
    nextDecision_ = now + kIdleLook;
    idleLook_ = true;
}

// --- Around the levels ---

bool AutoPlayer::TryBeforeStart(GameManager&, double now) {
    const int level = Store::Get().GetInt(G::GAME_LEVEL, 1);
    if (options_.shopEvery > 0 && level % options_.shopEvery == 0 && shopVisitLevel_ != level &&
        TryClick("ShopButton")) {
        shopVisitLevel_ = level;
        shopPotPicked_ = false;
        Acted(now, kPauseAfterClick);
        return true;
    }
    // The mark on the upgrade button says the coins cover the next upgrade (or a free one is offered).
    if (options_.buyUpgrades && !level_.upgradeTried && InterfaceLookup::Find("TipsImg") &&
        TryClick("GoUpgradeBtn")) {
        level_.upgradeTried = true;
        Acted(now, kPauseAfterClick);
        return true;
    }
    return false;
}

bool AutoPlayer::TryUpgradeView(double now) {
    if (!InterfaceLookup::Find("CancelBtn")) return false;  // not (yet) in the upgrade view
    GameObject* upgrade = InterfaceLookup::Find("UpgradeCotrol");
    // The button has come in once it stands at full size (or pulses above it).
    if (upgrade && upgrade->transform().localScale().x < 0.999f) upgrade = nullptr;
    if (!level_.upgradeBought && upgrade) {
        // The face tells: the price in colour (coins suffice), or the free offer with no price at all.
        const bool price = upgrade->transform().Find("coinEnable") &&
                           upgrade->transform().Find("coinEnable")->gameObject()->activeSelf();
        const bool greyed = upgrade->transform().Find("coinDisable") &&
                            upgrade->transform().Find("coinDisable")->gameObject()->activeSelf();
        const bool free = !price && !greyed;
        if ((price || (free && options_.watchVideos)) && InterfaceLookup::IsInteractable(*upgrade)) {
            ClickAt(*upgrade);
            lastAction_ = "click UpgradeCotrol";
            level_.upgradeBought = true;
            level_.coinsBeforeUpgrade = Store::Get().GetInt(G::GAME_COIN, 0);
            Acted(now, kPauseAfterUpgrade);
            return true;
        }
    }
    // After the last upgrade its button leaves the view; the way back stays.
    if ((upgrade || level_.upgradeBought) && TryClick("CancelBtn")) {
        if (level_.upgradeBought)
            level_.coinsSpent += std::max(0, level_.coinsBeforeUpgrade - Store::Get().GetInt(G::GAME_COIN, 0));
        Acted(now, kPauseAfterClick);
        return true;
    }
    return false;
}

void AutoPlayer::DecideLuck(double now) {
    // Spin what is offered: the free spin, then the spins for a video (declined without videos), and
    // claim each prize.
    auto act = [&](const std::string& name) {
        if (!TryClick(name)) return false;
        lastAction_ += " " + std::to_string(spinsClaimed_);
        Acted(now, kPauseAfterClick);
        return true;
    };
    if (act("go")) return;
    if (InterfaceLookup::Find("resetButton")) {
        // The prize is looked at while its coins fly into the counter, then claimed.
        if (prizeSeenAt_ < 0) prizeSeenAt_ = now;
        if (now - prizeSeenAt_ >= kPrizeLook && act("resetButton")) {
            ++spinsClaimed_;
            prizeSeenAt_ = -1;
            return;
        }
        nextDecision_ = now + kIdleLook;
        idleLook_ = true;
        return;
    }
    if (options_.watchVideos && act("lookAdButton")) return;
    if (!options_.watchVideos && act("noThanks")) return;
    nextDecision_ = now + kIdleLook;
    idleLook_ = true;
}

void AutoPlayer::DecideShop(double now) {
    auto done = [&] {
        Acted(now, kPauseAfterClick);
    };
    if (!shopPotPicked_) {
        GameObject* moulds = InterfaceLookup::Find("mouldPanel");
        if (!moulds) {
            if (TryClick("MouldButton")) return done();
            nextDecision_ = now + kIdleLook;  // the tab is still coming in
            idleLook_ = true;
            return;
        } else if (Transform* grid = moulds->transform().Find("Mask/Box/PopsiclePanel/Pack")) {
            // The owned pots are the tiles whose picture is a button; the next one after the pot in use.
            std::vector<GameObject*> pots;
            int using_ = -1;
            const std::string current = "popsicle_pot_" + std::to_string(Store::Get().GetInt(G::POPSICLE_POT, 0));
            for (Transform* tile : grid->children()) {
                if (tile->childCount() == 0) continue;
                GameObject* picture = tile->GetChild(0)->gameObject();
                if (!picture->GetComponent<Button>()) continue;
                if (picture->name() == current) using_ = static_cast<int>(pots.size());
                pots.push_back(picture);
            }
            shopPotPicked_ = true;
            if (!pots.empty()) {
                GameObject* next = pots[static_cast<std::size_t>(using_ + 1) % pots.size()];
                if (InterfaceLookup::IsReadyForClick(*next)) {
                    ClickAt(*next);
                    lastAction_ = "click " + next->name();
                    return done();
                }
            }
        }
    }
    if (TryClick("returnButton")) return done();
    nextDecision_ = now + kIdleLook;
    idleLook_ = true;
}

bool AutoPlayer::TryClick(const std::string& name, int index) {
    GameObject* go = InterfaceLookup::Find(name);
    if (!go) return false;
    if (index >= 0) {
        Transform* child = go->transform().GetChild(index);
        if (!child) return false;
        go = child->gameObject();
    }
    if (!go->activeInHierarchy() || !InterfaceLookup::IsReadyForClick(*go)) return false;
    ClickAt(*go);
    lastAction_ = "click ";
    lastAction_ += name;
    if (index >= 0) lastAction_.append(1, ' ').append(std::to_string(index));
    return true;
}

bool AutoPlayer::TryUnlockContinue() {
    for (const char* name : UnlockContinueNames)
        if (TryClick(name)) return true;
    return TryClick("notAdButton", 0);
}

bool AutoPlayer::TryRewardStart() {
    const double now = session_.time();
    // The video may be refused (no ads): the skip button that shows later leads on instead.
    if (level_.rewardStartPressed && TryClick("skipIt")) return true;
    if (level_.rewardStartPressed && now - level_.rewardStartAt < kRewardStartRetry) return false;
    if (!TryClick("StartGame")) return false;
    level_.rewardStartPressed = true;
    level_.rewardStartAt = now;
    return true;
}

bool AutoPlayer::TryPickMould(GameManager& gm) {
    if (gm.IsMakeConeIceCream()) {
        // No mould: one section per taste, each squeezed for its curve time.
        if (ReadyButtons("EmitterButtons").empty()) return false;
        level_.regions = static_cast<int>(gm.levelData.curveTimes.size());
        level_.pourTimes = gm.levelData.curveTimes;
        level_.mouldPicked = true;
        return false;
    }
    const std::vector<GameObject*> buttons = ReadyButtons("ModelButtons");
    if (buttons.empty()) return false;
    const ModelBase* wanted = G::dc.gd->foodModelsDict.Get({gm.curTargetFood, gm.levelData.modelId});
    GameObject* choice = nullptr;
    const ModelBase* shown = nullptr;
    for (GameObject* button : buttons) {
        const ModelBase* model = ModelShown(SpriteOf(button->transform()), gm.curTargetFood);
        const bool right = model && model == wanted;
        if (right != options_.wrongMould && model) {
            choice = button;
            shown = model;
            break;
        }
    }
    if (!choice) {
        // Every button shows the same kind (all the level's mould, or none the player knows).
        choice = buttons.front();
        shown = ModelShown(SpriteOf(choice->transform()), gm.curTargetFood);
    }
    if (!shown) {
        failure_ = "the mould buttons show pictures (\"" + SpriteOf(choice->transform()) +
                   "\") that match no mould of the game data";
        return false;
    }
    const auto layout = ModelParam::Parse(shown->param_);
    if (!layout) {
        failure_ = "the mould " + shown->modelName + " has a layout the player cannot read";
        return false;
    }
    level_.mould = shown;
    level_.regions = layout->RegionCount();
    level_.pourTimes = layout->times;
    level_.mouldPicked = true;
    ClickAt(*choice);
    lastAction_ = "pick ModelButtons " + SpriteOf(choice->transform());
    return true;
}

bool AutoPlayer::TryPickTaste(GameManager& gm) {
    const std::vector<GameObject*> buttons = ReadyButtons("EmitterButtons");
    if (buttons.empty()) return false;
    // The guest's tastes: the level's own order with its own mould, else the order the taste
    // instructions over the chosen mould show.
    const bool ownMould =
        gm.IsMakeConeIceCream() || (level_.mould && level_.mould->id == gm.levelData.modelId);
    const std::vector<int> order =
        ParseIds(ownMould ? LevelTasteOrder(gm) : Store::Get().GetString(G::GAME_CUR_TASTE));
    const int k = level_.tastesPicked;
    const TasteBase* wanted =
        k < static_cast<int>(order.size()) ? G::dc.gd->tastesDict.Get({gm.curWaterType, order[k]}) : nullptr;
    GameObject* choice = buttons.front();
    if (options_.sameTaste && k > 0) {
        for (GameObject* button : buttons) {
            if (SpriteOf(button->transform()) == level_.firstTaste) {
                choice = button;
                wanted = nullptr;
                break;
            }
        }
    }
    if (wanted) {
        const std::string path = TasteRow::Folder(gm.curWaterType) + wanted->tasteName;
        for (GameObject* button : buttons) {
            if (Shows(SpriteOf(button->transform()), wanted->tasteIcon, wanted->tasteName, path)) {
                choice = button;
                break;
            }
        }
    }
    if (k == 0) level_.firstTaste = SpriteOf(choice->transform());
    // The cup lines pour each taste for the time the machine takes.
    if (level_.cupLine) level_.pourTimes = gm.EmitterTimes;
    ++level_.tastesPicked;
    ClickAt(*choice);
    lastAction_ = "pick EmitterButtons " + SpriteOf(choice->transform());
    return true;
}

// --- Holds ---

void AutoPlayer::StartHold(Hold kind, double now, std::optional<Vec2> at) {
    const auto free = at ? at : InterfaceLookup::PointOverNothing();
    if (!free) {
        failure_ = "no point of the screen is free to hold on";
        return;
    }
    Press(*free);
    hold_ = kind;
    holdStart_ = now;
    switch (kind) {
        case Hold::Pour:
            ++level_.pourHolds;
            lastAction_ = "hold to pour region " + std::to_string(level_.poursDone + 1);
            break;
        case Hold::Scatter:
            lastAction_ = "hold to scatter";
            break;
        case Hold::Freeze:
            ++level_.freezeHolds;
            lastAction_ = "hold to freeze";
            break;
        case Hold::Dip:
            ++level_.dipHolds;
            lastAction_ = "hold to dip";
            break;
        case Hold::Toppings:
            lastAction_ = "hold to pour toppings";
            break;
        case Hold::Stir:
            ++level_.strokes;
            lastAction_ = "stir stroke " + std::to_string(level_.strokes);
            break;
        case Hold::None:
            break;
    }
}

void AutoPlayer::KeepHolding(GameManager& gm, double now) {
    const double held = now - holdStart_;
    bool done = false;
    switch (hold_) {
        case Hold::Pour: {
            const int region = level_.poursDone;
            const float t = region < static_cast<int>(level_.pourTimes.size()) ? level_.pourTimes[region] : 0;
            float target = t * kPourHold;
            if (options_.earlyRelease && level_.pourHolds == 1) target = t * 0.5f;
            if (options_.overPour) target = kMaxPourHold;
            if (gm.IsMakeConeIceCream()) {
                // The cream counts only once the stream has reached it: the player watches the section's
                // gauge, not the clock.
                done = gm.gp != GamePhase::MakeCurveConeIceCream || gm.pourTime + 1e-6 >= target ||
                       held >= kMaxPourHold;
                break;
            }
            done = gm.gp != GamePhase::PourWater || level_.pouredSoFar + held + 1e-6 >= target ||
                   held >= kMaxPourHold;
            break;
        }
        case Hold::Scatter:
            done = gm.gp != GamePhase::AddSeasoning ||
                   (options_.scatterSeconds > 0 && held + 1e-6 >= options_.scatterSeconds) ||
                   held >= kMaxScatterHold;
            break;
        case Hold::Freeze: {
            const float r = gm.openMouldMaxTimer > 0 ? gm.openMouldTimer / gm.openMouldMaxTimer : 1.0f;
            float target = (gm.openMouldPerfectValue + gm.openMouldBackGoodValue) / 2;
            // The taiyaki is well done from the perfect mark to the burnt one (or the full bake).
            if (gm.IsMakeSnapperBake())
                target = (gm.openMouldPerfectValue + std::min(gm.openMouldFailValue, 1.0f)) / 2;
            if (options_.earlyRelease && level_.freezeHolds == 1)
                target = std::max(0.05f, gm.openMouldFrontGoodValue - 0.15f);
            // A careless baker takes the cake out between the front-good and the perfect marks.
            if (options_.earlyRelease && level_.freezeHolds > 1 && gm.IsMakeSnapperBake())
                target = (gm.openMouldFrontGoodValue + gm.openMouldPerfectValue) / 2;
            if (options_.freezeToLimit) target = 2;
            done = gm.gp != GamePhase::Freezing || r >= target || held >= kMaxFreezeHold;
            break;
        }
        case Hold::Dip: {
            const GameScene* scene = GameScene::instance;
            const PopsicleSetting* popsicle = gm.popsicle;
            if (options_.deepDip) {
                done = held >= kDeepDipSeconds;
            } else if (scene && scene->g1 && popsicle && popsicle->targetLine) {
                // The sauce surface (g1) has reached the line on the popsicle.
                const float line = popsicle->targetLine->transform().position().y - kDipLineOffset;
                done = scene->g1->position().y > line;
            } else {
                done = held >= 1.5;
            }
            done = done || gm.gp != GamePhase::AddCuiPi || held >= kMaxDipHold;
            break;
        }
        case Hold::Toppings:
        case Hold::Stir:
            done = KeepHoldingCup(gm, held);
            break;
        case Hold::None:
            return;
    }
    if (done) EndHold(now);
}

void AutoPlayer::EndHold(double now) {
    const double held = now - holdStart_;
    Release();
    switch (hold_) {
        case Hold::Pour:
            level_.pouredSoFar += static_cast<float>(held);
            level_.pourLifted = true;
            lastAction_ = "lift the pour of region " + std::to_string(level_.poursDone + 1);
            break;
        case Hold::Scatter:
            level_.scattered = true;
            lastAction_ = "lift the shaker";
            break;
        case Hold::Freeze:
            lastAction_ = "release the freeze";
            break;
        case Hold::Dip:
            lastAction_ = "lift the dip";
            break;
        case Hold::Toppings:
            level_.toppingsPoured = true;
            lastAction_ = "lift the topping bottle";
            break;
        case Hold::Stir:
            lastAction_ = "lift the stir";
            break;
        case Hold::None:
            break;
    }
    hold_ = Hold::None;
    Acted(now, kPauseAfterRelease);
}

}  // namespace df
