/*
 * Draws the contents of the mould, glass, spoon and topping rows and writes the result to the
 * key-value store. Each row function collects candidates from the game data and draws from them;
 * the mould, glass and spoon rows then overwrite one random button with the level's own item. A
 * function that cannot fill its row logs the reason and returns an offer with filled still false,
 * which Store ignores. CurrentContext supplies the reward-level guest that widens the choice of
 * candidates.
 */
#include "game/ui/ChoiceRows.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/G.h"
#include "game/data/RewardLevelManage.h"

namespace df {

namespace {

bool Lists(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

RowChoice ModelChoice(const ModelBase& model, const std::string& folder) {
    return {model.id, model.modelName, folder + model.modelName};
}

// Glasses and spoons differ only in table, field names, folder and key.
template <class Record, class NameOf, class IconOf>
RowOffer DrawThreeDifferent(const RecordDict<int, Record>& table, const RowContext& ctx, int levelItemId,
                            const std::string& folder, const std::string& key, const std::string& shortError,
                            NameOf nameOf, IconOf iconOf) {
    RowOffer offer;
    offer.keyPrefix = key;
    offer.storesName = true;
    std::vector<const Record*> eligible;
    for (const auto& [id, record] : table) {
        // A VIPname of 0 is open to everyone. Another value counts only on a reward level whose
        // guest has that same number.
        if (record->VIPname == 0 || (ctx.isRewardLevel && record->VIPname == ctx.npcName))
            eligible.push_back(record);
    }
    // The drawing loop below needs three distinct records and would never end with fewer, so a
    // short table has to be turned away here.
    if (eligible.size() < ChoiceRows::kButtons) {
        Log::Error(shortError);
        return offer;
    }
    // Looked up in the whole table, not among the eligible records, so a level may ask for an item
    // that the VIP test would have left out.
    const Record* own = table.Get(levelItemId);
    if (!own) {
        Log::Error("The level's item ", levelItemId, " is not in the table; the row is not filled");
        return offer;
    }
    std::vector<const Record*> chosen;
    // Draws again whenever a record is already in the list. The pointers are compared, so two
    // records count as different even if their names match.
    while (chosen.size() < ChoiceRows::kButtons) {
        const Record* drawn = eligible[Random::Range(0, static_cast<int>(eligible.size()))];
        if (std::find(chosen.begin(), chosen.end(), drawn) == chosen.end()) chosen.push_back(drawn);
    }
    offer.targetSlot = Random::Range(0, ChoiceRows::kButtons);
    // Replaces a drawn record only after the draw is complete, which keeps the row at three
    // buttons and guarantees that the right answer is on one of them.
    chosen[offer.targetSlot] = own;
    for (const Record* r : chosen) offer.buttons.push_back({r->id, nameOf(*r), folder + iconOf(*r)});
    offer.filled = true;
    return offer;
}

}  // namespace

RowContext ChoiceRows::CurrentContext(TargetFood food, const LevelData* level) {
    RowContext ctx{food, level, false, 0};
    // The guest is taken over only when the manager exists, is in reward mode and has a level;
    // otherwise the context stays an ordinary one with npcName 0.
    if (auto* manage = RewardLevelManage::_instance; manage && manage->isRewardLevel && manage->rewardLevel) {
        ctx.isRewardLevel = true;
        ctx.npcName = manage->rewardLevel->npcName;
    }
    return ctx;
}

// The prefix is optional: "Model12" and "12" both give 12, while "Model" and "ModelA" give -1.
int ChoiceRows::ModelNumber(const std::string& modelName) {
    static const std::string prefix = "Model";
    std::string rest = modelName.rfind(prefix, 0) == 0 ? modelName.substr(prefix.size()) : modelName;
    // std::stoi throws on text without digits and would accept "7b" as 7, so everything after the
    // prefix must be digits. The unsigned char parameter keeps isdigit defined for bytes outside
    // ASCII.
    if (rest.empty() ||
        !std::all_of(rest.begin(), rest.end(), [](unsigned char c) { return std::isdigit(c); }))
        return -1;
    return std::stoi(rest);
}

std::string ChoiceRows::ModelFolder(TargetFood food) {
    return food == TargetFood::SnapperBake ? "SpritePrefab/SnapperModel/" : "SpritePrefab/Model/";
}
std::string ChoiceRows::GlassFolder(TargetFood food) {
    return food == TargetFood::ConeIceCream ? "SpritePrefab/ConeIceCreamGlass/" : "SpritePrefab/McGlass/";
}
std::string ChoiceRows::SpoonFolder(TargetFood food) {
    return food == TargetFood::ConeIceCream ? "SpritePrefab/ConeIceCreamSpoon/" : "SpritePrefab/McSpoon/";
}

RowOffer ChoiceRows::ModelRow(const GameData& gd, const RowContext& ctx) {
    RowOffer offer;
    offer.keyPrefix = G::GAME_MODEL_ID;
    if (!ctx.level) {
        Log::Error("The mould row has no level record");
        return offer;
    }
    // The level's mould is needed twice: its withoutIds filter the candidates, and it takes the
    // target button at the end. Without it the row cannot be built.
    const ModelBase* own = gd.foodModelsDict.Get({ctx.food, ctx.level->modelId});
    if (!own) {
        Log::Error("The level's mould ", ctx.level->modelId,
                   " is not in the game data; the mould row is not filled");
        return offer;
    }
    const std::vector<int>& without = own->withoutIds;
    const std::string folder = ModelFolder(ctx.food);

    std::vector<const ModelBase*> candidates;
    // On a reward level the candidates come straight from the mould table, and whether the player
    // has unlocked them is not asked.
    if (ctx.isRewardLevel) {
        for (const auto& [key, model] : gd.foodModelsDict) {
            if (key.first != ctx.food) continue;
            if (model->VIPname != 0 && model->VIPname != ctx.npcName) continue;
            // withoutIds is compared with the number in the mould's name, not with its id; the
            // branch for ordinary levels compares it with typeId in the same sense.
            if (Lists(without, ModelNumber(model->modelName))) continue;
            candidates.push_back(model);
        }
    } else {
        const std::string& type = ctx.food == TargetFood::SnapperBake ? G::UNLOCK_TYPE_TAIYAKI_SHAPE
                                                                      : G::UNLOCK_TYPE_POPSICLE_SHAPE;
        // On an ordinary level the unlocked goods lead to the moulds in two steps. The goods'
        // typeId is matched with the number in a mould's name, over the moulds of all foods, and
        // the id of the first match is then looked up again under the current food. Goods that
        // fail either step add no candidate.
        for (const auto& [id, goods] : gd.unlockGoodsDict) {
            if (goods->type != type || !goods->isUnlock) continue;
            const ModelBase* numbered = nullptr;
            for (const auto& [key, model] : gd.foodModelsDict) {
                if (ModelNumber(model->modelName) == goods->typeId) {
                    numbered = model;
                    break;
                }
            }
            if (!numbered || Lists(without, goods->typeId)) continue;
            if (const ModelBase* model = gd.foodModelsDict.Get({ctx.food, numbered->id}))
                candidates.push_back(model);
        }
    }
    // Bad data: with nothing owned the row still offers the level's mould rather than nothing.
    if (candidates.empty()) {
        Log::Error("No mould to offer beside the level's mould ", own->id);
        candidates.push_back(own);
    }
    // Moulds are drawn with repetition, unlike glasses and spoons, so two buttons can show the
    // same one and a single candidate is enough to fill the row.
    for (int j = 0; j < kButtons; ++j)
        offer.buttons.push_back(
            ModelChoice(*candidates[Random::Range(0, static_cast<int>(candidates.size()))], folder));
    offer.targetSlot = Random::Range(0, kButtons);
    // Written last so that no random draw can replace the level's mould; targetSlot records where
    // it went.
    offer.buttons[offer.targetSlot] = ModelChoice(*own, folder);
    offer.filled = true;
    return offer;
}

RowOffer ChoiceRows::GlassRow(const GameData& gd, const RowContext& ctx) {
    if (!ctx.level) {
        Log::Error("The glass row has no level record");
        return {};
    }
    // The two lambdas tell the shared draw which fields hold the name and the icon; the name is
    // what Store writes for this row, because storesName is set there.
    return DrawThreeDifferent(
        gd.GlassTable(ctx.food), ctx, ctx.level->glassId, GlassFolder(ctx.food), G::GAME_MCFLURRY_GLASS_NAME,
        kGlassShortError, [](const McGlasses& g) { return g.glassName; },
        [](const McGlasses& g) { return g.glassIconName; });
}

RowOffer ChoiceRows::SpoonRow(const GameData& gd, const RowContext& ctx) {
    if (!ctx.level) {
        Log::Error("The spoon row has no level record");
        return {};
    }
    return DrawThreeDifferent(
        gd.SpoonTable(ctx.food), ctx, ctx.level->spoonId, SpoonFolder(ctx.food), G::GAME_MCFLURRY_SPOON_NAME,
        kSpoonShortError, [](const McSpoon& s) { return s.spoonName; },
        [](const McSpoon& s) { return s.spoonIconName; });
}

// keyPrefix stays empty and targetSlot stays -1, since a topping row has no right answer. Toppings
// are drawn independently, so the same one can appear on several buttons.
RowOffer ChoiceRows::SeasoningRow(const GameData& gd, int buttons, int price) {
    RowOffer offer;
    std::vector<const Material_*> candidates;
    for (const auto& [id, material] : gd.material_sDict)
        if (material->price <= price) candidates.push_back(material);
    if (candidates.empty()) {
        Log::Error("No topping of price ", price, " or less; the topping row is not filled");
        return offer;
    }
    for (int i = 0; i < buttons; ++i) {
        const Material_* m = candidates[Random::Range(0, static_cast<int>(candidates.size()))];
        offer.buttons.push_back({m->id, m->materialName, "SpritePrefab/Seasoning/" + m->materialName});
    }
    offer.filled = true;
    return offer;
}

// An empty prefix marks a topping row, for which a single key is reset to 0. The other rows get
// one key per button: prefix P with three buttons writes P0, P1 and P2, holding names or ids
// depending on storesName.
void ChoiceRows::Store(const RowOffer& offer) {
    if (!offer.filled) return;
    KeyValueStore& store = Store::Get();
    if (offer.keyPrefix.empty()) {
        store.SetInt(G::GAME_SEASONING, 0);
        return;
    }
    for (std::size_t i = 0; i < offer.buttons.size(); ++i) {
        const std::string key = offer.keyPrefix + std::to_string(i);
        if (offer.storesName)
            store.SetString(key, offer.buttons[i].name);
        else
            store.SetInt(key, offer.buttons[i].id);
    }
}

}  // namespace df
