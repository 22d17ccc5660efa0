// The built-in player's cup steps (the McFlurry): the level's topping bottle, the pour over the cup's
// middle, the shake button, the stirring in strokes, the glass and spoon rows and the spoon's arrow. As
// everywhere else it acts only by pressing the screen where a person would.

#include <algorithm>
#include <cmath>

#include "content/session/AutoPlayer.h"
#include "content/session/GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceLookup.h"
#include "engine/ui/RectTransform.h"
#include "game/data/G.h"
#include "game/data/GameData.h"
#include "game/foods/McCupSetting.h"
#include "game/level/GameManager.h"
#include "game/ui/ChoiceRows.h"
#include "game/ui/DecorateSliderController.h"
#include "game/ui/TapPanel.h"
#include "game/world/GameScene.h"

namespace df {

namespace {

constexpr double kPause = 0.3, kGlance = 0.1;
constexpr float kStrokeSeconds = 1.1f;     // stirring in short strokes
constexpr float kMaxToppingHold = 10.0f;  // the bottle's count ends the step well before this
constexpr float kMaxStirHold = 5.0f;
// How far inside (or, careless, outside) the good band the arrow must be for the tap.
constexpr float kBandMargin = 0.04f;

std::string SpriteOf(Transform& button) {
    if (button.childCount() == 0) return {};
    const Image* image = button.GetChild(0)->gameObject()->GetComponent<Image>();
    return image ? image->spriteName() : std::string();
}

bool OnScreen(const Vec2& p) {
    return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(Screen::width()) &&
           p.y < static_cast<float>(Screen::height());
}

std::optional<Vec2> ScreenPointOf(GameManager& gm, const Vec3& world) {
    if (!gm.mainCamera) return std::nullopt;
    const Vec3 s = gm.mainCamera->WorldToScreenPoint(world);
    if (s.z <= 0 || !OnScreen(Vec2(s.x, s.y))) return std::nullopt;
    return Vec2(s.x, s.y);
}

}  // namespace

bool AutoPlayer::MachineSettled(GameManager& gm) {
    const GameScene* scene = GameScene::instance;
    if (!scene || !scene->mcEmitterMachine) return true;
    const Vec3 at = scene->mcEmitterMachine->transform().position();
    level_.machineStill = glm::length(at - level_.machineAt) < 1e-4f ? level_.machineStill + 1 : 0;
    level_.machineAt = at;
    (void)gm;
    return level_.machineStill >= 2;
}

bool AutoPlayer::DecideCup(GameManager& gm, double now) {
    switch (gm.gp) {
        case GamePhase::AddMcSeasoning: {
            if (!level_.bottlePicked) {
                if (TryPickBottle(gm)) Acted(now, 1.0);  // the bottle takes 0.8 s to the cup
                return true;
            }
            if (!level_.toppingsPoured) {
                // Over the cup's middle, so that the bottle pours into the cup and not onto its rim.
                McCupSetting* cup = gm.McFlurryCup();
                std::optional<Vec2> at;
                if (cup && cup->mcSeasoningCenter) at = ScreenPointOf(gm, cup->mcSeasoningCenter->position());
                StartHold(Hold::Toppings, now, at);
                return true;
            }
            if (!level_.shakePressed) {
                GameObject* shake = InterfaceLookup::Find("toShakeBtn");
                // It slides in from the screen's edge: pressed once it stands on the screen.
                const float halfWidth = shake && RectOf(*shake) ? RectOf(*shake)->size().x / 2 : 0.0f;
                if (shake && OnScreen(InterfaceLookup::Centre(*shake)) &&
                    InterfaceLookup::Centre(*shake).x + halfWidth <= static_cast<float>(Screen::width()) + 1 &&
                    TryClick("toShakeBtn")) {
                    level_.shakePressed = true;
                    Acted(now, kPause);
                    return true;
                }
            }
            nextDecision_ = now + kGlance;
            idleLook_ = true;
            return true;
        }
        case GamePhase::McShaking:
            StartHold(Hold::Stir, now);
            return true;
        case GamePhase::McChooseGlass:
            if (!level_.glassPicked && TryPickCupRow(gm, "GlassButtons", !options_.wrongGlass)) {
                level_.glassPicked = true;
                Acted(now, kPause);
                return true;
            }
            break;
        case GamePhase::McChooseSpoon:
            if (!level_.spoonPicked && TryPickCupRow(gm, "SpoonButtons", !options_.wrongSpoon)) {
                level_.spoonPicked = true;
                Acted(now, kPause);
                return true;
            }
            break;
        case GamePhase::McLocateSpoon:
            if (!level_.spoonPlaced && TryStopArrow(gm)) {
                level_.spoonPlaced = true;
                Acted(now, kPause);
                return true;
            }
            // Watching the arrow: every frame, not at a glance.
            nextDecision_ = now;
            idleLook_ = true;
            return true;
        default:
            return false;
    }
    nextDecision_ = now + kGlance;
    idleLook_ = true;
    return true;
}

// The bottle of the level's topping, found on the shelf by its name and touched where it lies.
bool AutoPlayer::TryPickBottle(GameManager& gm) {
    const McSeasonings* topping = G::dc.gd->mcSeasoningDict.Get(gm.levelData.seasoningId);
    GameObject* chosen = nullptr;
    for (const Handle<GameObject>& bottle : gm.curSeasoningBottles) {
        if (!bottle) continue;
        const bool own = topping && bottle->name() == topping->seasoningBottleName + "(Clone)";
        if (own || !chosen) chosen = bottle.get();
        if (own) break;
    }
    if (!chosen) return false;
    const auto at = ScreenPointOf(gm, chosen->transform().position());
    if (!at) return false;
    Press(*at);
    releasePending_ = true;
    lastAction_ = "touch " + chosen->name();
    level_.bottlePicked = true;
    return true;
}

// The glass or spoon row: the button that shows the level's own item, or (careless) another.
bool AutoPlayer::TryPickCupRow(GameManager& gm, const std::string& rowName, bool wantOwn) {
    GameObject* row = InterfaceLookup::Find(rowName);
    if (!row) return false;
    const GameData& gd = *G::dc.gd;
    const bool glass = rowName == "GlassButtons";
    std::string ownSprite;
    if (glass) {
        if (const McGlasses* g = gd.GlassTable(gm.curTargetFood).Get(gm.levelData.glassId)) ownSprite = g->glassIconName;
    } else if (const McSpoon* sp = gd.SpoonTable(gm.curTargetFood).Get(gm.levelData.spoonId)) {
        ownSprite = sp->spoonIconName;
    }
    GameObject* choice = nullptr;
    for (Transform* child : row->transform().children()) {
        GameObject* button = child->gameObject();
        if (!button->activeInHierarchy() || !InterfaceLookup::IsReadyForClick(*button)) return false;
        const bool own = SpriteOf(*child) == ownSprite;
        if (own == wantOwn) {
            choice = button;
            break;
        }
    }
    // A row that shows only the level's item leaves the careless player no other choice.
    if (!choice && row->transform().childCount() > 0) choice = row->transform().GetChild(0)->gameObject();
    if (!choice) return false;
    ClickAt(*choice);
    lastAction_ = "pick " + rowName + " " + SpriteOf(choice->transform());
    return true;
}

// A tap while the arrow stands well inside the good band (or, careless, well outside it).
bool AutoPlayer::TryStopArrow(GameManager& gm) {
    if (!gm.tapPanel || !gm.tapPanel->decorateSliderController) return false;
    const float percent = gm.tapPanel->decorateSliderController->GetCurPercent();
    const float low = gm.openMouldFrontGoodValue, high = gm.openMouldEndBackGoodValue;
    const bool inside = percent > low + kBandMargin && percent < high - kBandMargin;
    const bool outside = percent < low - kBandMargin || (percent > high + kBandMargin && percent < 1);
    if (options_.missBand ? !outside : !inside) return false;
    const auto free = InterfaceLookup::PointOverNothing();
    if (!free) return false;
    Press(*free);
    releasePending_ = true;
    lastAction_ = "stop the arrow";
    return true;
}

bool AutoPlayer::KeepHoldingCup(GameManager& gm, double held) {
    if (hold_ == Hold::Toppings) {
        if (gm.gp != GamePhase::AddMcSeasoning) return true;
        if (options_.toppingSeconds > 0 && held + 1e-6 >= options_.toppingSeconds) return true;
        return held >= kMaxToppingHold;
    }
    return gm.gp != GamePhase::McShaking || held + 1e-6 >= kStrokeSeconds || held >= kMaxStirHold;
}

}  // namespace df
