/*
 * Picks the level record to play and stores the choice. On a retry ChooseLevel looks up the record
 * named by the stored "food_id" text; otherwise ChooseGlobalLevel supplies a global level, whose
 * type gives the food and so the table the record comes from. An active reward level then takes
 * the place of that global level. Random global levels avoid a short list of recent ones, which
 * travels through the store as comma-separated text.
 */
#include "game/level/LevelChoice.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/DataCenter.h"
#include "game/data/G.h"
#include "game/data/RewardLevelManage.h"

namespace df {
namespace {

bool Contains(const std::vector<int>& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

// The global level of a fresh choice, keeping the recent list of levels not to repeat.
GlobalLevelData* ChooseGlobalLevel(DataCenter& dc, DataError* error) {
    const GameData& gd = *dc.gd;
    KeyValueStore& store = Store::Get();
    const int level = store.GetInt(G::GAME_LEVEL, 1);
    std::vector<int> recent = ParseLevelList(store.GetString(G::GAME_PREVIOUS_GLOBAL_LEVEL, ""));
    // Nothing stored, or nothing in it that parsed, seeds the list with the current level number.
    if (recent.empty()) {
        recent = {level};
        store.SetString(G::GAME_PREVIOUS_GLOBAL_LEVEL, std::to_string(level));
    }
    const int count = static_cast<int>(gd.globalLevelDict.size());
    // The count - 1 limit leaves at least one level outside a full list: with 10 levels and a
    // setting of 20 the window is 9.
    const int window = std::min(count - 1, gd.userControl.unRepeatLevelCount);

    int key = level;
    // While the level number has a record of its own it is the key, even if the recent list holds
    // it.
    if (!gd.globalLevelDict.Get(level)) {
        // Past the last defined level: a random one that was not played lately. When the list holds
        // every level (the window was larger in older data) any level will do rather than spin forever.
        bool anyFree = false;
        for (int k = 1; k <= count && !anyFree; ++k) anyFree = !Contains(recent, k);
        do {
            key = Random::Range(1, count + 1);
        } while (anyFree && Contains(recent, key));
    }
    if (!Contains(recent, key)) recent.push_back(key);
    // Entries are in order of play, so the front is the oldest. With a window of 3, the list 3,5,7
    // and key 9 become 5,7,9.
    if (static_cast<int>(recent.size()) > window) recent.erase(recent.begin());
    store.SetString(G::GAME_PREVIOUS_GLOBAL_LEVEL, JoinLevelList(recent));
    return dc.Require(gd.globalLevelDict, key, "globalLevelDatas", std::to_string(key),
                      "GameLevel " + std::to_string(level), error);
}

void SetFood(LevelChoice& out, int type) {
    // A type outside 0 to 3 moves to the nearer end, so 7 becomes 3. The water type is derived
    // from the clamped food to keep the two in step.
    out.curTargetFood = static_cast<TargetFood>(std::clamp(type, 0, 3));
    out.curWaterType = GameData::WaterTypeOf(out.curTargetFood);
}

}  // namespace

std::vector<int> ParseLevelList(const std::string& text) {
    std::vector<int> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        int v = 0;
        auto [p, ec] = std::from_chars(text.data() + start, text.data() + end, v);
        // The number must fill the whole piece between commas: "3,5a,7" gives 3 and 7, and an
        // empty piece is skipped as well.
        if (ec == std::errc() && p == text.data() + end)
            out.push_back(v);
        else
            Log::Warning("recent level list \"", text, "\": skipping \"", text.substr(start, end - start),
                         "\"");
        start = end + 1;
    }
    return out;
}

std::string JoinLevelList(const std::vector<int>& levels) {
    std::string out;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (i) out += ",";
        out += std::to_string(levels[i]);
    }
    return out;
}

bool ChooseLevel(DataCenter& dc, const RewardLevelManage* reward, LevelChoice& out, DataError* error) {
    if (!dc.gd) return false;
    KeyValueStore& store = Store::Get();
    bool retry = store.GetInt(G::GAME_RESET, 0) == 1;
    // Clears what an earlier call left, so the global record stays empty on a retry unless a
    // reward level fills it below.
    out = LevelChoice{};

    // The record a retry replays, "food_id", written by the last start that was not a retry. A save
    // whose record is gone (damaged, or from data that has changed since) must not stop every level
    // start: the retry is forgotten and the level chosen as on any other start.
    TargetFood replayFood = TargetFood::Popsicle;
    LevelData* replay = nullptr;
    if (retry) {
        const std::string previous = store.GetString(G::GAME_PREVIOUS_LEVEL, "");
        const auto sep = previous.find('_');
        // Food starts at -1 so that text without a separator fails the range check below, just as
        // text that does not parse does.
        int food = -1, id = 0;
        if (sep != std::string::npos) {
            const char* end = previous.data() + previous.size();
            const auto f = std::from_chars(previous.data(), previous.data() + sep, food);
            const auto i = std::from_chars(previous.data() + sep + 1, end, id);
            if (f.ec != std::errc() || f.ptr != previous.data() + sep || i.ec != std::errc() || i.ptr != end)
                food = -1;
        }
        // For example "1_12" replays record 12 from the table of food 1.
        if (food >= 0 && food <= 3) {
            replayFood = static_cast<TargetFood>(food);
            replay = dc.gd->LevelTable(replayFood).Get(id);
        }
        if (!replay) {
            Log::Error("store: the retry's \"", G::GAME_PREVIOUS_LEVEL, "\" \"", previous,
                       "\" names no level record; the retry is forgotten and the level chosen anew");
            // The stored flag is cleared too; otherwise the next start would try the same unusable
            // record again.
            store.SetInt(G::GAME_RESET, 0);
            retry = false;
        }
    }

    if (!retry) {
        GlobalLevelData* global = ChooseGlobalLevel(dc, error);
        if (!global) return false;
        out.globalLevelData = *global;
        SetFood(out, global->type);
    }
    // This comes after the global choice, so a reward level still leaves the recent list updated.
    // Only the id, type and record id are carried over; the other fields keep their defaults.
    if (reward && reward->isRewardLevel && reward->rewardLevel) {
        const RewardLevel& r = *reward->rewardLevel;
        out.globalLevelData = GlobalLevelData{};
        out.globalLevelData.id = r.id;
        out.globalLevelData.type = r.type;
        out.globalLevelData.levelDatasId = r.levelDatasId;
        SetFood(out, r.type);
    }

    if (retry) {
        // The replayed food overrides one set by a reward level, because the record belongs to
        // that food's table. Returning before the write below keeps the stored text unchanged for
        // further retries.
        SetFood(out, static_cast<int>(replayFood));
        out.levelData = replay;
        return true;
    }

    const auto& table = dc.gd->LevelTable(out.curTargetFood);
    const int n = static_cast<int>(table.size());
    int key = out.globalLevelData.levelDatasId;
    // An id of 0 asks for a random record; the + 1 turns a zero-based pick into a key that starts
    // at 1.
    if (key == 0) key = Random::Range(0, n) + 1;
    out.levelData =
        dc.Require(table, key, ToString(out.curTargetFood), std::to_string(key),
                   "globalLevelDatas " + std::to_string(out.globalLevelData.id) + " levelDatasId", error);
    if (!out.levelData) return false;
    // Written only once the record is found, so a failed choice leaves the previous replay text in
    // place.
    store.SetString(G::GAME_PREVIOUS_LEVEL, std::to_string(static_cast<int>(out.curTargetFood)) + "_" +
                                                std::to_string(out.levelData->id));
    return true;
}

}  // namespace df
