/*
 * Checks which moulds, glasses, spoons and toppings may appear on a row of choice buttons, and
 * what is stored for them. Ctx bundles the food, the level, the reward flag and the guest; the
 * mould, glass and spoon rows turn that and the game data into a RowOffer, which Store then writes
 * to the key-value store. The picks are random, so several tests repeat the draw and compare the
 * set of items seen with the exact set expected. An offer that could not be made is marked
 * unfilled, and storing it changes nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "game/data/G.h"
#include "game/ui/ChoiceRows.h"

namespace df {
namespace {

// Moulds 1..4 and 7 (id = number * 10); goods own moulds 1, 2 and 7, mould 3 is locked, mould 4 is a
// guest's (VIP 5). Level mould 3 forbids 7 beside it. Glasses: three ordinary, one of guest 5, one of
// guest 6. Spoons: only two ordinary. Toppings priced 0, 0, 10.
const char* kData = R"({
  "popsicleModels": [
    {"id": 10, "modelName": "Model1"}, {"id": 20, "modelName": "Model2"},
    {"id": 30, "modelName": "Model3", "withoutIds": [7]}, {"id": 40, "modelName": "Model4", "VIPname": 5},
    {"id": 70, "modelName": "Model7"}],
  "unlockGoods": [
    {"id": 1, "type": "PopsicleModel", "typeId": 1, "isUnlock": true},
    {"id": 2, "type": "PopsicleModel", "typeId": 2, "isUnlock": true},
    {"id": 3, "type": "PopsicleModel", "typeId": 3, "isUnlock": false},
    {"id": 4, "type": "PopsicleModel", "typeId": 7, "isUnlock": true},
    {"id": 5, "type": "PopsicleTaste", "typeId": 4, "isUnlock": true}],
  "mcGlasses": [
    {"id": 1, "glassName": "g1", "glassIconName": "i1"}, {"id": 2, "glassName": "g2", "glassIconName": "i2"},
    {"id": 3, "glassName": "g3", "glassIconName": "i3"}, {"id": 4, "glassName": "g4", "glassIconName": "i4", "VIPname": 5},
    {"id": 5, "glassName": "g5", "glassIconName": "i5", "VIPname": 6}],
  "mcSpoons": [
    {"id": 1, "spoonName": "s1", "spoonIconName": "j1"}, {"id": 2, "spoonName": "s2", "spoonIconName": "j2"},
    {"id": 3, "spoonName": "s3", "spoonIconName": "j3", "VIPname": 5}],
  "material_s": [
    {"id": 1, "materialName": "nuts", "price": 0}, {"id": 2, "materialName": "beans", "price": 0},
    {"id": 3, "materialName": "gold", "price": 10}]
})";

class ChoiceRowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Store::Install(std::make_unique<MemoryStore>());
        gd = std::make_unique<GameData>();
        from_json(Json::parse(kData), *gd);
        gd->Init();
        // The level's own items: the locked Model3, glass g1 and spoon s2. Each has to turn up on
        // the target button of its row.
        level.modelId = 30;
        level.glassId = 1;
        level.spoonId = 2;
    }
    // The context points at the fixture's level and holds no copy, so it must not outlive the
    // fixture, and a change to level shows in contexts made before it too.
    RowContext Ctx(TargetFood food, bool reward = false, int npc = 0) const {
        return {food, &level, reward, npc};
    }
    static std::vector<int> Ids(const RowOffer& offer) {
        std::vector<int> ids;
        for (const auto& b : offer.buttons) ids.push_back(b.id);
        return ids;
    }

    std::unique_ptr<GameData> gd;
    LevelData level;
};

// Enough draws to make a missed item practically impossible: one that turns up in a quarter of the
// rows is absent from all 200 with a chance of about 1 in 10 to the power of 25.
constexpr int kDraws = 200;

TEST(ChoiceRowsNumber, MouldNumberComesFromTheName) {
    // The digits after the prefix are read as one number, so Model12 gives 12 and not 1. A name
    // without a number there gives -1.
    struct Case {
        std::string name;
        int number;
    } cases[] = {{"Model7", 7}, {"Model12", 12}, {"Model", -1}, {"ModelX", -1}, {"", -1}};
    for (const auto& c : cases) EXPECT_EQ(ChoiceRows::ModelNumber(c.name), c.number) << c.name;
}

// Owned moulds only beside the level's own (locked) mould, which always sits on the target button;
// mould 7 is owned but forbidden beside mould 3.
TEST_F(ChoiceRowsTest, MouldRowOffersTheLevelMouldAndOwnedOnes) {
    struct Case {
        bool reward;
        int npc;
        std::set<int> fillers;
    } cases[] = {
        {false, 0, {10, 20}},         // owned, less the forbidden 7 and the locked 3
        {true, 5, {10, 20, 30, 40}},  // reward: every ordinary mould and guest 5's, owned or not
        {true, 6, {10, 20, 30}},      // another guest's mould stays out
    };
    // On reward levels 30 is among the fillers too, since it is an ordinary mould and ownership no
    // longer counts. 70 stays out even then, because withoutIds still applies.
    for (const auto& c : cases) {
        std::set<int> seen;
        for (int n = 0; n < kDraws; ++n) {
            RowOffer offer = ChoiceRows::ModelRow(*gd, Ctx(TargetFood::Popsicle, c.reward, c.npc));
            // The ASSERTs end the test on failure, which matters here: the lines below index
            // buttons with targetSlot and with 0 to 2.
            ASSERT_TRUE(offer.filled);
            ASSERT_EQ(offer.buttons.size(), 3u);
            ASSERT_GE(offer.targetSlot, 0);
            ASSERT_LT(offer.targetSlot, 3);
            EXPECT_EQ(offer.buttons[offer.targetSlot].id, 30);
            EXPECT_EQ(offer.buttons[offer.targetSlot].sprite, "SpritePrefab/Model/Model3");
            for (int i = 0; i < 3; ++i)
                if (i != offer.targetSlot) seen.insert(offer.buttons[i].id);
        }
        // Equal sets prove two things: nothing outside the list was drawn, and nothing on it was
        // shut out.
        EXPECT_EQ(seen, c.fillers) << "reward " << c.reward << " npc " << c.npc;
    }
}

TEST_F(ChoiceRowsTest, MouldRowWithNothingOwnedStillOffersTheLevelMould) {
    // The flags change after Init, so ModelRow has to read them at the time of the call. With no
    // filler left, the level's mould takes all three buttons and a line is logged.
    for (auto& goods : gd->unlockGoods) goods.isUnlock = false;
    LogCapture log;
    RowOffer offer = ChoiceRows::ModelRow(*gd, Ctx(TargetFood::Popsicle));
    ASSERT_TRUE(offer.filled);
    EXPECT_EQ(Ids(offer), (std::vector<int>{30, 30, 30}));
    EXPECT_FALSE(log.lines().empty());
}

TEST_F(ChoiceRowsTest, MouldRowWithAnUnknownLevelMouldIsNotFilled) {
    // 99 belongs to no mould, so there is nothing to put on the target button.
    level.modelId = 99;
    LogCapture log;
    EXPECT_FALSE(ChoiceRows::ModelRow(*gd, Ctx(TargetFood::Popsicle)).filled);
    EXPECT_FALSE(log.lines().empty());
}

TEST_F(ChoiceRowsTest, MouldRowStoresEachButtonsMouldId) {
    // The seed makes a run repeatable; the check itself compares the store with the offer and does
    // not depend on which moulds were drawn.
    Random::Seed(3);
    RowOffer offer = ChoiceRows::ModelRow(*gd, Ctx(TargetFood::Popsicle));
    ChoiceRows::Store(offer);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Store::Get().GetInt("GameModelId" + std::to_string(i), -1), offer.buttons[i].id);
}

// Three different eligible glasses are drawn, then one is replaced by the level's own: the level's
// glass is always there; any repeat is the level's glass.
TEST_F(ChoiceRowsTest, GlassRowOffersTheLevelGlassAndEligibleOnes) {
    // kData has no unlockGoods entry for a glass, so ownership plays no part: a glass is eligible
    // when it is ordinary, or when it belongs to the guest of a reward level.
    struct Case {
        TargetFood food;
        bool reward;
        int npc;
        std::set<int> eligible;
    } cases[] = {
        {TargetFood::McFlurry, false, 0, {1, 2, 3}},
        {TargetFood::McFlurry, true, 5, {1, 2, 3, 4}},
        {TargetFood::McFlurry, true, 6, {1, 2, 3, 5}},
    };
    for (const auto& c : cases) {
        std::set<int> seen;
        for (int n = 0; n < kDraws; ++n) {
            RowOffer offer = ChoiceRows::GlassRow(*gd, Ctx(c.food, c.reward, c.npc));
            ASSERT_TRUE(offer.filled);
            std::vector<int> ids = Ids(offer);
            ASSERT_EQ(ids.size(), 3u);
            EXPECT_EQ(ids[offer.targetSlot], level.glassId);
            for (int i = 0; i < 3; ++i) {
                EXPECT_TRUE(c.eligible.count(ids[i])) << ids[i];
                // Compares each button with those before it. Drawing 1, 2, 3 and putting the
                // level's glass 1 in place of 3 gives 1, 2, 1, a repeat that is allowed. A
                // repeated 2 would mean that the draw itself had picked a glass twice.
                for (int k = 0; k < i; ++k) {
                    if (ids[i] == ids[k]) {
                        EXPECT_EQ(ids[i], level.glassId);
                    }
                }
                seen.insert(ids[i]);
            }
        }
        EXPECT_EQ(seen, c.eligible);
    }
}

TEST_F(ChoiceRowsTest, GlassAndSpoonRowsNameTheirButtons) {
    RowOffer glass = ChoiceRows::GlassRow(*gd, Ctx(TargetFood::McFlurry));
    // The picture is found by the icon name, i1, while the store gets the glass name, g1.
    EXPECT_EQ(glass.buttons[glass.targetSlot].name, "g1");
    EXPECT_EQ(glass.buttons[glass.targetSlot].sprite, "SpritePrefab/McGlass/i1");
    ChoiceRows::Store(glass);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Store::Get().GetString("GameMcFlurryGlassName" + std::to_string(i)), glass.buttons[i].name);

    // The reward and guest 5 are needed here: they add s3 to the two ordinary spoons and so make
    // up the three that a row takes.
    RowOffer spoon = ChoiceRows::SpoonRow(*gd, Ctx(TargetFood::McFlurry, true, 5));
    ASSERT_TRUE(spoon.filled);
    EXPECT_EQ(spoon.buttons[spoon.targetSlot].sprite, "SpritePrefab/McSpoon/j2");
    ChoiceRows::Store(spoon);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Store::Get().GetString("GameMcFlurrySpoonName" + std::to_string(i)), spoon.buttons[i].name);
}

// Only two ordinary spoons: an ordinary level cannot fill the row, and the keys stay as they were.
TEST_F(ChoiceRowsTest, TooFewEligibleItemsLeaveTheRowAsItWas) {
    // Stands for a value left by an earlier row, to show that Store writes nothing for an unfilled
    // offer.
    Store::Get().SetString("GameMcFlurrySpoonName0", "old");
    LogCapture log;
    RowOffer spoon = ChoiceRows::SpoonRow(*gd, Ctx(TargetFood::McFlurry));
    EXPECT_FALSE(spoon.filled);
    ChoiceRows::Store(spoon);
    EXPECT_EQ(Store::Get().GetString("GameMcFlurrySpoonName0"), "old");
    EXPECT_TRUE(log.Contains(ChoiceRows::kSpoonShortError));

    // Every glass in kData is listed under mcGlasses, so a cone level finds none.
    RowOffer glass = ChoiceRows::GlassRow(*gd, Ctx(TargetFood::ConeIceCream));  // no cone glasses at all
    EXPECT_FALSE(glass.filled);
}

TEST_F(ChoiceRowsTest, ToppingRowKeepsToPrice) {
    struct Case {
        int price;
        std::set<std::string> names;
    } cases[] = {{0, {"nuts", "beans"}}, {10, {"nuts", "beans", "gold"}}};
    // The price is a limit that includes itself: 10 lets gold in, 0 leaves nuts and beans. Four
    // buttons and at most three toppings mean that a row has to repeat some, unlike the draw of
    // glasses.
    for (const auto& c : cases) {
        std::set<std::string> seen;
        for (int n = 0; n < kDraws; ++n) {
            RowOffer offer = ChoiceRows::SeasoningRow(*gd, 4, c.price);
            ASSERT_EQ(offer.buttons.size(), 4u);
            for (const auto& b : offer.buttons) {
                seen.insert(b.name);
                EXPECT_EQ(b.sprite, "SpritePrefab/Seasoning/" + b.name);
            }
        }
        EXPECT_EQ(seen, c.names) << c.price;
    }
    // An earlier choice of 2 is still stored; storing a new topping row must set it back to 0.
    Store::Get().SetInt("GameSeasoning", 2);
    ChoiceRows::Store(ChoiceRows::SeasoningRow(*gd, 2, 0));
    EXPECT_EQ(Store::Get().GetInt("GameSeasoning", -1), 0);
}

}  // namespace
}  // namespace df
