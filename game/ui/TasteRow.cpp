/*
 * Builds the taste buttons for one pour step and saves the outcome. Fill takes the step's taste id
 * from the level's list or, when another mould was picked, from the store; it then gathers
 * candidates of that family, draws one at random for each button and puts the target taste on one
 * of them. It can return early, and two marks tell how far it got: filled says that buttons exist,
 * and an empty currentName makes Store leave the stored current taste alone. Store therefore needs
 * the offer that Fill returned.
 */
#include "game/ui/TasteRow.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/G.h"
#include "game/world/GameScene.h"

namespace df {

namespace {

bool Lists(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Skips any part that std::stoi rejects, so later ids move up a step: "3,x,5" gives {3, 5}, and 5
// then serves step 1. An empty text gives an empty list, for which Fill returns an unfilled offer.
std::vector<int> ParseIds(const std::string& text) {
    std::vector<int> ids;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        try {
            ids.push_back(std::stoi(part));
        } catch (const std::exception&) {
            Log::Error("GameCurTaste holds a part that is not a number: ", part);
        }
    }
    return ids;
}

WaterType OtherCrust(WaterType family) {
    return family == WaterType::SnapperTasteOut ? WaterType::SnapperTasteIn : WaterType::SnapperTasteOut;
}

}  // namespace

// A missing list becomes an empty one, which Fill treats like a step past the end. The ids are
// copied, so the result does not depend on the level staying alive.
std::vector<int> TasteRow::LevelTasteIds(LevelData& level, TargetFood food) {
    const std::vector<int>* ids =
        food == TargetFood::SnapperBake ? level.GetSnapperBakeTaste() : level.TasteOrders();
    return ids ? *ids : std::vector<int>{};
}

std::string TasteRow::Folder(WaterType family) {
    switch (family) {
        case WaterType::SnapperTasteOut:
            return "SpritePrefab/SnapperTasteOut/";
        case WaterType::SnapperTasteIn:
            return "SpritePrefab/SnapperTasteIn/";
        default:
            return "SpritePrefab/Taste/";
    }
}

std::string TasteRow::GoodsType(WaterType family) {
    switch (family) {
        case WaterType::SnapperTasteOut:
            return G::UNLOCK_TYPE_TAIYAKI_TASTE_OUT;
        case WaterType::SnapperTasteIn:
            return G::UNLOCK_TYPE_TAIYAKI_TASTE_IN;
        default:
            return G::UNLOCK_TYPE_POPSICLE_TASTE;
    }
}

Color TasteRow::HtmlColor(const std::string& text) {
    // Every form the scene's colours take (#RGB, #RRGGBB, with alpha), as validate lets them through.
    Color color;
    if (GameScene::TryParseHtmlColor(text, color)) return color;
    Log::Error("Not an HTML colour: ", text);
    return Color::Black();
}

TasteOffer TasteRow::Fill(const GameData& gd, const RowContext& ctx, const TasteStep& step,
                          const std::vector<int>& levelTasteIds) {
    TasteOffer offer;
    offer.keyPrefix = G::GAME_TASTE_WATER;
    offer.storesName = true;
    KeyValueStore& store = Store::Get();
    const bool taiyaki = ctx.food == TargetFood::SnapperBake;

    const int curModel = store.GetInt(G::GAME_MODEL_CUR_ID, 0);
    // Zero, which is also the default for an absent key, counts as no pick, and so does the
    // level's own mould or a null level.
    const bool pickedMould = curModel != 0 && ctx.level && curModel != ctx.level->modelId;
    const std::vector<int> ids = pickedMould ? ParseIds(store.GetString(G::GAME_CUR_TASTE)) : levelTasteIds;
    if (step.index < 0 || step.index >= static_cast<int>(ids.size())) return offer;

    // When the family has no taste with this id, nothing is excluded from the candidates, and a
    // taiyaki gets a second lookup further down.
    const TasteBase* levelTaste = gd.tastesDict.Get({step.family, ids[step.index]});
    static const std::vector<int> none;
    const std::vector<int>& without = levelTaste ? levelTaste->withoutIds : none;

    std::vector<const TasteBase*> candidates;
    // A reward level ignores ownership and goes by the guest's name, except for SnapperTasteIn,
    // where the name is not compared. Other levels go through the unlocked goods, whose typeId
    // serves as the taste id.
    if (ctx.isRewardLevel) {
        for (const auto& [key, taste] : gd.tastesDict) {
            if (key.first != step.family || Lists(without, taste->id)) continue;
            if (step.family != WaterType::SnapperTasteIn && taste->VIPname != ctx.npcName) continue;
            candidates.push_back(taste);
        }
    } else {
        const std::string type = GoodsType(step.family);
        for (const auto& [id, goods] : gd.unlockGoodsDict) {
            if (goods->type != type || !goods->isUnlock || Lists(without, goods->typeId)) continue;
            if (const TasteBase* taste = gd.tastesDict.Get({step.family, goods->typeId}))
                candidates.push_back(taste);
        }
    }
    if (candidates.empty()) {
        Log::Error(kNoTasteError);
        return offer;
    }
    // A reward level never shows a candidate twice; with too few the row repeats rather than hangs.
    const bool distinct = ctx.isRewardLevel && candidates.size() >= ChoiceRows::kButtons;
    if (ctx.isRewardLevel && !distinct)
        Log::Error("A reward level offers only ", candidates.size(), " tastes");

    const std::string folder = Folder(step.family);
    // The colour text is read by a different parser for each food, so both the drawn buttons and
    // the target must go through this lambda.
    auto colourOf = [&](const TasteBase& taste) {
        return taiyaki ? HtmlColor(taste.tasteColor) : G::ColorFromString(taste.tasteColor);
    };
    // Holds positions in candidates, not taste ids; outside the distinct case the same position
    // may come up again.
    std::vector<int> placed;  // rewardLevelPopsicleLst
    for (int i = 0; i < ChoiceRows::kButtons; ++i) {
        int at = Random::Range(0, static_cast<int>(candidates.size()));
        while (distinct && Lists(placed, at)) at = Random::Range(0, static_cast<int>(candidates.size()));
        placed.push_back(at);
        const TasteBase& taste = *candidates[at];
        // buttons and colors grow together, so one index, targetSlot included, addresses the same
        // button in both.
        offer.buttons.push_back({taste.id, taste.tasteName, folder + taste.tasteName});
        offer.colors.push_back(colourOf(taste));
    }
    offer.filled = true;
    offer.setsNozzles = !taiyaki && step.index == 0;

    // A random order of the three buttons; the step's slot is its element at index.
    std::vector<int> order;
    while (order.size() < ChoiceRows::kButtons) {
        const int drawn = Random::Range(0, ChoiceRows::kButtons);
        if (!Lists(order, drawn)) order.push_back(drawn);
    }
    // With order {2, 0, 1}, step 1 gets button 0. The min keeps a step beyond the last button
    // inside the list by reusing its final element.
    const int slot = order[std::min(step.index, ChoiceRows::kButtons - 1)];

    WaterType family = step.family;
    const TasteBase* target = levelTaste;
    // A taiyaki id may belong to the other crust family, so that one is tried before giving up.
    if (!pickedMould && taiyaki && !target) {
        family = OtherCrust(step.family);
        target = gd.tastesDict.Get({family, ids[step.index]});
    }
    // The offer goes back filled but without a target: the random buttons stay usable and
    // currentName stays empty.
    if (!target) {
        Log::Error("The level's taste ", ids[step.index], " is not in the game data");
        return offer;
    }
    // If the draw already holds the target, its button becomes the target slot and nothing is
    // overwritten. Otherwise the code below replaces the button at slot.
    if (!pickedMould && ctx.isRewardLevel) {
        for (int i = 0; i < ChoiceRows::kButtons; ++i)
            if (offer.buttons[i].name == target->tasteName) {
                offer.targetSlot = i;
                offer.currentName = target->tasteName;  // the row shows it already
                return offer;
            }
    }
    std::string name = target->tasteName;
    Color colour = colourOf(*target);
    const bool topCrust = taiyaki && step.curEmitterIndex == 1;
    if (topCrust) {
        // The top crust is the one chosen for the bottom.
        name = store.GetString(G::SNAPPER_BAKE_TASTE_OUT);
        // Only the crust's name was stored, so its colour is found by searching for that name;
        // with no match the target's own colour stays.
        for (const auto& [key, crust] : gd.tastesDict) {
            if (key.first == WaterType::SnapperTasteOut && crust->tasteName == name) {
                colour = HtmlColor(crust->tasteColor);
                break;
            }
        }
    }
    // With a picked mould on a reward level the row stays purely random, with no target.
    if (pickedMould && ctx.isRewardLevel) return offer;

    offer.targetSlot = slot;
    offer.currentName = name;
    // For the top crust the id is still the step's target, while name and picture come from the
    // stored choice.
    offer.buttons[slot] = {target->id, name, folder + name};
    if (topCrust || !taiyaki || step.index != 2) offer.colors[slot] = colour;
    return offer;
}

// Before :: the language looks up only types and namespaces, so Store::Get() below reaches the
// key-value store despite this method's name.
void TasteRow::Store(const TasteOffer& offer) {
    ChoiceRows::Store(offer);
    if (offer.filled && !offer.currentName.empty())
        Store::Get().SetString(G::GMAE_CUR_TASTE_WATER, offer.currentName);
}

}  // namespace df
