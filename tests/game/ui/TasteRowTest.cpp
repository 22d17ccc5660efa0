#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "game/data/G.h"
#include "game/ui/TasteRow.h"

namespace df {
namespace {

// Tastes 1..5; goods own 1, 2 and 5; taste 3 is locked, taste 4 belongs to guest 7, taste 1 forbids
// 5 beside it. Crusts: out 1 "Plain" and 2 "Choco", filling 1 "Bean".
const char* kData = R"({
  "popsicles": [
    {"id": 1, "tasteName": "Lemon", "tasteColor": "1,0,0", "withoutIds": [5]},
    {"id": 2, "tasteName": "Mint", "tasteColor": "0,1,0"},
    {"id": 3, "tasteName": "Cola", "tasteColor": "0,0,1"},
    {"id": 4, "tasteName": "Gold", "tasteColor": "1,1,0", "VIPname": 7},
    {"id": 5, "tasteName": "Grape", "tasteColor": "1,0,1", "VIPname": 7},
    {"id": 6, "tasteName": "Ruby", "tasteColor": "1,0,1", "VIPname": 7}],
  "snapperBakeTasteOuts": [
    {"id": 1, "tasteName": "Plain", "tasteColor": "#FF0000"}, {"id": 2, "tasteName": "Choco", "tasteColor": "#00FF00"}],
  "snapperBakeTasteIns": [{"id": 1, "tasteName": "Bean", "tasteColor": "#0000FF"}],
  "unlockGoods": [
    {"id": 1, "type": "PopsicleTaste", "typeId": 1, "isUnlock": true},
    {"id": 2, "type": "PopsicleTaste", "typeId": 2, "isUnlock": true},
    {"id": 3, "type": "PopsicleTaste", "typeId": 3, "isUnlock": false},
    {"id": 4, "type": "PopsicleTaste", "typeId": 5, "isUnlock": true},
    {"id": 5, "type": "TaiyakiTasteOut", "typeId": 1, "isUnlock": true},
    {"id": 6, "type": "TaiyakiTasteIn", "typeId": 1, "isUnlock": true}]
})";

constexpr int kDraws = 200;

class TasteRowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Store::Install(std::make_unique<MemoryStore>());
        gd = std::make_unique<GameData>();
        from_json(Json::parse(kData), *gd);
        gd->Init();
        level.modelId = 10;
    }
    TasteOffer Fill(TargetFood food, WaterType family, int index, std::vector<int> ids, bool reward = false,
                    int npc = 0, int curEmitter = 0) {
        return TasteRow::Fill(*gd, {food, &level, reward, npc}, {family, index, curEmitter}, ids);
    }

    std::unique_ptr<GameData> gd;
    LevelData level;
};

// The step's target is always on its button (locked or not); the rest are owned tastes the target
// does not forbid.
TEST_F(TasteRowTest, TargetAlwaysOfferedBesideOwnedTastes) {
    struct Case {
        std::vector<int> ids;
        int index;
        std::string target;
        std::set<std::string> fillers;
    } cases[] = {
        {{1, 3}, 0, "Lemon", {"Lemon", "Mint"}},          // Lemon forbids Grape
        {{1, 3}, 1, "Cola", {"Lemon", "Mint", "Grape"}},  // Cola is locked yet offered as the target
    };
    for (const auto& c : cases) {
        std::set<std::string> seen;
        for (int n = 0; n < kDraws; ++n) {
            TasteOffer offer = Fill(TargetFood::Popsicle, WaterType::PopsicleWater, c.index, c.ids);
            ASSERT_TRUE(offer.filled);
            ASSERT_GE(offer.targetSlot, 0);
            EXPECT_EQ(offer.buttons[offer.targetSlot].name, c.target);
            EXPECT_EQ(offer.buttons[offer.targetSlot].sprite, "SpritePrefab/Taste/" + c.target);
            EXPECT_EQ(offer.currentName, c.target);
            for (int i = 0; i < 3; ++i)
                if (i != offer.targetSlot) seen.insert(offer.buttons[i].name);
        }
        EXPECT_EQ(seen, c.fillers) << c.target;
    }
}

TEST_F(TasteRowTest, StepPastTheLevelTastesLeavesTheRow) {
    EXPECT_FALSE(Fill(TargetFood::Popsicle, WaterType::PopsicleWater, 2, {1, 2}).filled);
}

TEST_F(TasteRowTest, NoCandidateLogsAndLeavesTheRow) {
    for (auto& goods : gd->unlockGoods) goods.isUnlock = false;
    LogCapture log;
    EXPECT_FALSE(Fill(TargetFood::Popsicle, WaterType::PopsicleWater, 0, {1}).filled);
    EXPECT_TRUE(log.Contains(TasteRow::kNoTasteError));
}

// Guest 7 owns Gold, Grape and Ruby; the target Mint is placed over one of them; no candidate twice.
TEST_F(TasteRowTest, RewardLevelShowsEachCandidateOnce) {
    for (int n = 0; n < kDraws; ++n) {
        TasteOffer offer = Fill(TargetFood::Popsicle, WaterType::PopsicleWater, 0, {2}, true, 7);
        ASSERT_TRUE(offer.filled);
        std::set<std::string> names;
        for (const auto& b : offer.buttons) names.insert(b.name);
        EXPECT_EQ(names.size(), 3u);
        EXPECT_TRUE(names.count("Mint"));
    }
}

// A mould other than the ordered one: the row follows "GameCurTaste"; on a reward level it shows only
// the drawn candidates.
TEST_F(TasteRowTest, PickedMouldFollowsGameCurTaste) {
    Store::Get().SetInt(G::GAME_MODEL_CUR_ID, 20);
    Store::Get().SetString(G::GAME_CUR_TASTE, "2,3");
    TasteOffer offer = Fill(TargetFood::Popsicle, WaterType::PopsicleWater, 1, {1, 1});
    ASSERT_GE(offer.targetSlot, 0);
    EXPECT_EQ(offer.buttons[offer.targetSlot].name, "Cola");

    offer = Fill(TargetFood::Popsicle, WaterType::PopsicleWater, 0, {1}, true, 7);
    ASSERT_TRUE(offer.filled);
    EXPECT_EQ(offer.targetSlot, -1);
    for (const auto& b : offer.buttons) EXPECT_NE(b.name, "Mint");
}

// The taiyaki's third pour shows the crust chosen on the first, in that crust's colour.
TEST_F(TasteRowTest, TaiyakiTopCrustIsTheChosenOne) {
    Store::Get().SetString(G::SNAPPER_BAKE_TASTE_OUT, "Choco");
    TasteOffer offer = Fill(TargetFood::SnapperBake, WaterType::SnapperTasteOut, 2, {1, 1, 1}, false, 0, 1);
    ASSERT_GE(offer.targetSlot, 0);
    EXPECT_EQ(offer.buttons[offer.targetSlot].name, "Choco");
    EXPECT_EQ(offer.colors[offer.targetSlot], Color(0, 1, 0, 1));
    EXPECT_FALSE(offer.setsNozzles);
}

TEST_F(TasteRowTest, StoreWritesButtonsAndTarget) {
    TasteOffer offer = Fill(TargetFood::McFlurry, WaterType::McFlurryTaste, 0, {1});
    EXPECT_TRUE(offer.setsNozzles);
    TasteRow::Store(offer);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Store::Get().GetString(G::GAME_TASTE_WATER + std::to_string(i)), offer.buttons[i].name);
    EXPECT_EQ(Store::Get().GetString(G::GMAE_CUR_TASTE_WATER), "Lemon");
    EXPECT_EQ(offer.colors[offer.targetSlot], Color(1, 0, 0, 1));
}

TEST(TasteRowColour, HtmlColours) {
    EXPECT_EQ(TasteRow::HtmlColor("#00FF00"), Color(0, 1, 0, 1));
    // The short and the alpha forms pass validate, so the row reads them too.
    EXPECT_EQ(TasteRow::HtmlColor("#0F0"), Color(0, 1, 0, 1));
    EXPECT_EQ(TasteRow::HtmlColor("#00FF0000"), Color(0, 1, 0, 0));
    LogCapture log;
    EXPECT_EQ(TasteRow::HtmlColor("green"), Color::Black());
    EXPECT_FALSE(log.lines().empty());
}

}  // namespace
}  // namespace df
