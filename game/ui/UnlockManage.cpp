/*
 * Keeps the owned flags of the unlockable items as text in the key-value store, one "1," or "0,"
 * per record in table order, and mirrors them in each record's isUnlock. Awake writes the starting
 * flags if the store has none and then reads them back; later changes are made on the records and
 * written out by RenewUnlockData. CountLevel moves an order number and a level count through the
 * items and reports the outcome for the panel to draw. GrantByVideo depends on the order number
 * CountLevel has left in the store, so it has to follow it.
 */
#include "game/ui/UnlockManage.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/G.h"

namespace df {

namespace {

const std::string kLastLevel = "LastLevel";

const char* FlagOf(bool owned) {
    return owned ? "1," : "0,";
}

// Returns one piece more than there are commas: "1,0," gives "1", "0" and an empty tail. The list
// starts with one empty piece, so back() is valid even for empty text.
std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (c == ',') {
            pieces.emplace_back();
        } else {
            pieces.back() += c;
        }
    }
    return pieces;
}

std::string GameplayName(int typeId) {
    static const char* kNames[] = {"img_candy", "img_dip", "img_taiyaki", "img_cyclone", "img_icecreamcone"};
    // typeId counts from 1 and the array from 0, so 1 gives "img_candy" and 5 "img_icecreamcone";
    // outside that range the name is empty.
    return typeId >= 1 && typeId <= 5 ? kNames[typeId - 1] : "";
}

std::string TasteIcon(WaterType family, int id) {
    if (!G::dc.gd) return "";
    auto* taste = G::dc.gd->tastesDict.Get({family, id});
    return taste ? taste->tasteIcon : "";
}

std::string PotIcon(PotType kind, int id) {
    if (!G::dc.gd) return "";
    auto* pot = G::dc.gd->potDic.Get({kind, id});
    return pot ? pot->iconName : "";
}

// Levels needed for the item; a record without a positive count would divide by zero.
int LevelsNeeded(const UnlockGoods& item) {
    if (item.levelNum >= 1) return item.levelNum;
    Log::Warning("UnlockGoods ", item.id, " has levelNum ", item.levelNum, ": counted as 1");
    return 1;
}

}  // namespace

UnlockManage::~UnlockManage() {
    // The pointer is cleared only if it still names this object; otherwise the end of an old
    // instance would unregister a newer one.
    if (_instance == this) _instance = nullptr;
}

void UnlockManage::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void UnlockManage::Awake() {
    _instance = this;
    if (!G::dc.gd && !G::dc.Load()) {
        Log::Error("UnlockManage: no game data, the unlock flags are not loaded");
        return;
    }
    // Empty text means no flags were ever stored. ReadJson has to come before UnlockInit, which
    // reads the text that it writes.
    if (Store::Get().GetString(G::UNLOCK_IS, "").empty()) ReadJson();
    UnlockInit();
}

std::vector<UnlockGoods*> UnlockManage::Records() const {
    std::vector<UnlockGoods*> records;
    if (!G::dc.gd) return records;
    // The walk order of this dictionary ties a flag to its item, since the stored text holds no
    // ids. Inserting a record in the middle would shift the later flags to other items; new
    // records belong at the end.
    for (auto& [id, record] : G::dc.gd->unlockGoodsDict) records.push_back(record);
    return records;
}

void UnlockManage::ReadJson() {
    std::string text;
    for (UnlockGoods* goods : Records()) {
        goods->isUnlock = goods->unlockOrder == 0;
        text += FlagOf(goods->isUnlock);
    }
    Store::Get().SetString(G::UNLOCK_IS, text);
}

void UnlockManage::UnlockInit() {
    std::string text = Store::Get().GetString(G::UNLOCK_IS, "");
    std::vector<std::string> pieces = SplitAtCommas(text);
    // A well-formed text ends with a comma, which leaves an empty last piece. For "1,0" the pieces
    // are "1" and "0"; the added comma and empty piece make it equal to "1,0,".
    if (!pieces.back().empty()) {
        // Without its final comma the last flag would be taken for the empty tail and lost.
        Log::Warning("IsUnlock \"", text, "\" does not end with a comma: its last flag is kept");
        text += ',';
        pieces.emplace_back();
    }
    // The empty tail is not a flag: "1,0," splits into 3 pieces and holds 2 flags. Empty text
    // gives 0, so every record then takes its default.
    const std::size_t stored = pieces.size() - 1;
    std::vector<UnlockGoods*> records = Records();
    for (std::size_t k = 0; k < records.size(); ++k) {
        UnlockGoods* goods = records[k];
        if (k < stored) {
            const std::string& piece = pieces[k];
            if (piece != "1" && piece != "0") {
                Log::Warning("IsUnlock flag ", k, " of UnlockGoods ", goods->id, " is \"", piece,
                             "\": read as not owned");
            }
            goods->isUnlock = piece == "1";
        } else {
            // A record beyond the stored text gets the first-run rule, and its flag is appended so
            // that the text again covers the whole table.
            goods->isUnlock = goods->unlockOrder == 0;
            text += FlagOf(goods->isUnlock);
        }
    }
    extraFlags_.clear();
    // With at least as many records as flags the text is complete and is written back, with any
    // comma or flags added above. With fewer records the store is left alone and the surplus goes
    // to extraFlags_: for 5 flags and 3 records, pieces 3 and 4.
    if (records.size() >= stored) {
        Store::Get().SetString(G::UNLOCK_IS, text);
    } else {
        extraFlags_.assign(pieces.begin() + static_cast<long>(records.size()),
                           pieces.begin() + static_cast<long>(stored));
        Log::Warning("IsUnlock holds ", stored, " flags for ", records.size(),
                     " unlock goods: the extra flags are kept as stored");
    }
}

void UnlockManage::RenewUnlockData() {
    std::string text;
    for (UnlockGoods* goods : Records()) text += FlagOf(goods->isUnlock);
    // The surplus flags go after those of the records, which keeps the table's own flags at their
    // positions.
    for (const std::string& flag : extraFlags_) text += flag + ",";
    Store::Get().SetString(G::UNLOCK_IS, text);
}

UnlockGoods* UnlockManage::GetUnlockGoods(const std::string& type, int typeId) const {
    for (UnlockGoods* goods : Records()) {
        if (goods->type == type && goods->typeId == typeId) return goods;
    }
    return nullptr;
}

UnlockGoods* UnlockManage::GetUnlockGoods(int unlockOrder) const {
    // Order 0 marks the items owned from the start, which take no part in the earning sequence.
    if (unlockOrder == 0) return nullptr;
    for (UnlockGoods* goods : Records()) {
        if (goods->unlockOrder == unlockOrder) return goods;
    }
    return nullptr;
}

std::array<std::string, 2> UnlockManage::RelevantObjectIconPaths(const UnlockGoods& goods) {
    const std::string& type = goods.type;
    const std::string model = "Model" + std::to_string(goods.typeId);
    if (type == G::UNLOCK_TYPE_POPSICLE_TASTE) {
        std::string icon = TasteIcon(WaterType::PopsicleWater, goods.typeId);
        return {"UnlockPrefab/PopsicleTaste/taste_lock/" + icon, "SpritePrefab/Taste/" + icon};
    }
    if (type == G::UNLOCK_TYPE_TAIYAKI_TASTE_OUT) {
        std::string icon = TasteIcon(WaterType::SnapperTasteOut, goods.typeId);
        return {"UnlockPrefab/TaiyakiTaste/color_lock/" + icon, "SpritePrefab/SnapperTasteOut/" + icon};
    }
    if (type == G::UNLOCK_TYPE_TAIYAKI_TASTE_IN) {
        std::string icon = TasteIcon(WaterType::SnapperTasteIn, goods.typeId);
        return {"UnlockPrefab/TaiyakiTaste/taste_lock/" + icon, "SpritePrefab/SnapperTasteIn/" + icon};
    }
    if (type == G::UNLOCK_TYPE_POPSICLE_SHAPE) {
        return {"UnlockPrefab/PopsicleModel/lock/" + model, "SpritePrefab/Model/" + model};
    }
    if (type == G::UNLOCK_TYPE_TAIYAKI_SHAPE) {
        return {"UnlockPrefab/TaiyakiModel/lock/" + model, "SpritePrefab/SnapperModel/" + model};
    }
    // The three pot kinds share one folder, and only the "_lock" suffix tells the locked picture
    // from the unlocked one.
    if (type == "PopsiclePot" || type == "TaiyakiPot" || type == "CyclonePot") {
        PotType kind = type == "PopsiclePot"  ? PotType::Popsicle
                       : type == "TaiyakiPot" ? PotType::Taiyaki
                                              : PotType::CyclonePot;
        std::string icon = PotIcon(kind, goods.typeId);
        return {"UnlockPrefab/Pot/" + icon + "_lock", "UnlockPrefab/Pot/" + icon};
    }
    if (type == "gameplay") {
        std::string name = GameplayName(goods.typeId);
        return {"UnlockPrefab/NewPlay/locking/" + name, "UnlockPrefab/NewPlay/unlock/" + name};
    }
    return {"", ""};
}

std::array<SpritePtr, 2> UnlockManage::GetRelevantObjectIcon(const UnlockGoods* goods) const {
    std::array<SpritePtr, 2> sprites;
    if (!goods) return sprites;
    std::array<std::string, 2> paths = RelevantObjectIconPaths(*goods);
    // The indexes match those of the paths, 0 locked and 1 unlocked. An unknown kind has empty
    // paths and is passed over without a warning.
    for (std::size_t i = 0; i < 2; ++i) {
        if (paths[i].empty()) continue;
        sprites[i] = Resources::Load<Sprite>(paths[i]);
        if (!sprites[i]) Log::Warning("No sprite ", paths[i], " for UnlockGoods ", goods->id);
    }
    return sprites;
}

std::string UnlockManage::UnlockTypeName(const UnlockGoods* goods) {
    return goods ? goods->name : "";
}

// The search relies on the table being sorted by endLevel. With stages ending at 5 and 10, level 5
// gives the first, 6 the second and 11 null. startLevel is not checked.
const LevelDegree* UnlockManage::StageOf(int level) {
    if (!G::dc.gd) return nullptr;
    for (auto& [stage, degree] : G::dc.gd->levelDegreesDict) {
        if (degree->endLevel >= level) return degree;
    }
    return nullptr;
}

bool UnlockManage::IsLuckLevel(int level) {
    if (!G::dc.gd) return false;
    for (auto& [stage, degree] : G::dc.gd->levelDegreesDict) {
        if (degree->endLevel < level) continue;
        // rewardLevel and type are parallel lists, so the walk stops at the end of the shorter
        // one.
        for (std::size_t j = 0; j < degree->rewardLevel.size() && j < degree->type.size(); ++j) {
            if (degree->rewardLevel[j] == level && degree->type[j] == "Luck") return true;
        }
    }
    return false;
}

// Makes one node for each level of the stage, then overwrites those that carry a reward still to
// come. For a stage of levels 6 to 10 and level 7, nodes 6 and 7 keep the template's sprite, 8
// gets the prepare sprite, and 9 and 10 the incomplete one.
std::vector<UnlockStripNode> UnlockManage::StageStrip(int level) const {
    std::vector<UnlockStripNode> nodes;
    const LevelDegree* stage = StageOf(level);
    if (!stage) return nodes;
    for (int l = stage->startLevel; l <= stage->endLevel; ++l) {
        UnlockStripNode node;
        node.level = l;
        if (l == level + 1) {
            node.sprite = "UnlockPrefab/reward_progress_prepare";
        } else if (l > level + 1) {
            node.sprite = "UnlockPrefab/reward_progress_incomplete";
        }
        nodes.push_back(node);
    }
    for (std::size_t j = 0; j < stage->rewardLevel.size(); ++j) {
        int r = stage->rewardLevel[j];
        // Rewards already passed keep their plain node. The range test also keeps the index below
        // inside nodes: in a stage starting at 6, a reward at level 9 is nodes[3].
        if (r <= level || r < stage->startLevel || r > stage->endLevel) continue;
        UnlockStripNode& node = nodes[static_cast<std::size_t>(r - stage->startLevel)];
        node.special = true;
        node.sprite = r == level + 1 ? "UnlockPrefab/reward_special_progress_prepare"
                                     : "UnlockPrefab/reward_special_progress_incomplete";
        const std::string type = j < stage->type.size() ? stage->type[j] : "";
        // Turntable rewards have no item record to look up, so the marker keeps its own picture.
        if (type == "Luck" || type == "luck") continue;
        int id = j < stage->id.size() ? stage->id[j] : 0;
        if (UnlockGoods* reward = GetUnlockGoods(type, id)) {
            node.markerSprite = RelevantObjectIconPaths(*reward)[1];
        } else {
            Log::Warning("Stage ", stage->stage, " rewards ", type, " ", id, ": no such UnlockGoods");
        }
    }
    return nodes;
}

// Works in a fixed order: skip items already owned, count the level, work out the fill, then
// either award the item or build the strip. An early return leaves the view at NextLevel, which
// tells the panel to move on.
UnlockProgress UnlockManage::CountLevel(bool isRewardLevel) {
    auto& store = Store::Get();
    UnlockProgress progress;

    int order = store.GetInt(G::UNLOCK_ORDER, 1);
    UnlockGoods* item = GetUnlockGoods(order);
    // If order 3 is stored and items 3 and 4 are owned, this ends at 5. A gap in the unlockOrder
    // values ends the search like the end of the table, so they have to run on without holes.
    while (item && item->isUnlock) {
        // Won elsewhere (a turntable): earn the following item, from nothing. The order is stored
        // so the progress made towards that item is not reset again by the next panel.
        store.SetInt(G::UNLOCK_DEGREE, 0);
        item = GetUnlockGoods(++order);
        store.SetInt(G::UNLOCK_ORDER, order);
    }
    if (!item) return progress;  // everything is owned
    progress.item = item;
    const int next = order + 1;

    const int level = store.GetInt(G::GAME_LEVEL, G::LEVEL_START_ID);
    progress.level = level;
    // A reward level returns before the count, so it adds nothing to the degree and does not touch
    // "LastLevel".
    if (isRewardLevel) return progress;

    const int last = store.GetInt(kLastLevel, 0);
    progress.lastLevel = last;
    // A level counts once: opening the panel again for the same level finds it in "LastLevel" and
    // leaves the degree as it is.
    if (last == 0 || last != level) store.SetInt(G::UNLOCK_DEGREE, store.GetInt(G::UNLOCK_DEGREE, 0) + 1);
    const int degree = store.GetInt(G::UNLOCK_DEGREE, 0);
    progress.degree = degree;

    if (!StageOf(level)) return progress;

    const int needed = LevelsNeeded(*item);
    // The picture grows by this level's share: with 4 levels needed and degree 3 it goes from 0.5
    // to 0.75. The max covers degree 0, which would otherwise start below zero.
    progress.fillFrom = std::max(0.0f, static_cast<float>(degree - 1) / static_cast<float>(needed));
    progress.fillTo = static_cast<float>(degree) / static_cast<float>(needed);
    if (level == 1 && last == 1) progress.fillTo = 0.5f;
    progress.luckLevel = IsLuckLevel(level);
    progress.bigPicture = item->type != "gameplay";

    // The test on last keeps a reopened panel from awarding twice for one level; it then gets the
    // locked view even with enough levels counted.
    if (last != level && degree >= item->levelNum) {
        progress.view = UnlockProgress::View::Earned;
        if (item->ad == 1) {
            progress.offeredForVideo = true;
            // The order moves on although the item is not owned yet. GrantByVideo finds it one
            // step back, and if no video is watched the count goes on with the next item.
            store.SetInt(G::UNLOCK_ORDER, next);
            store.SetInt(G::UNLOCK_DEGREE, 0);
        } else if (item->ad == 0) {
            item->isUnlock = true;
            // The record is changed first because the stored text is rebuilt from the records.
            RenewUnlockData();
            progress.granted = true;
            store.SetInt(G::UNLOCK_ORDER, next);
            store.SetInt(G::UNLOCK_DEGREE, 0);
        } else {
            Log::Warning("UnlockGoods ", item->id, " has ad ", item->ad, ": not granted");
        }
    } else {
        progress.view = UnlockProgress::View::Locked;
        progress.strip = StageStrip(level);
        progress.compactStrip = progress.strip.size() <= 4;
    }
    store.SetInt(kLastLevel, level);
    return progress;
}

UnlockGoods* UnlockManage::GrantByVideo() {
    // If item 5 was offered, the stored order is 6 and this looks up 5. It has to run before a
    // later CountLevel moves the order again. With nothing stored the result is order 0, for which
    // the lookup gives null.
    UnlockGoods* item = GetUnlockGoods(Store::Get().GetInt(G::UNLOCK_ORDER, 1) - 1);
    if (item) item->isUnlock = true;
    RenewUnlockData();
    return item;
}

}  // namespace df
