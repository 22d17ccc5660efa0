/*
 * Checks how unlockable goods are earned level by level and how ownership survives restarts.
 * Progress lives in two places: the isUnlock fields of the records in G::dc.gd, and the key-value
 * store, which holds the comma-separated flags, the current order, the levels counted towards it
 * and the last level. A test usually seeds the store, calls Start so that a new UnlockManage reads
 * it, then calls Finish to count a level and inspects the returned UnlockProgress and the stored
 * values. Seeding flags after Start has no effect on the records until the next Start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "game/data/G.h"
#include "game/ui/UnlockManage.h"

namespace df {
namespace {

// Five goods with orders 0, 0, 1, 2, 3; the item of order 1 needs three levels, order 2 is an ad
// item; two stages, the second (levels 4..6) with a turntable reward at 5 and a marker at 6.
const char* kData = R"({
  "popsicles": [{"id": 1, "tasteName": "Lemon", "tasteIcon": "lemon"}],
  "popsiclePot": [{"id": 2, "type": "PopsiclePot", "iconName": "pot_2"}],
  "unlockGoods": [
    {"id": 1, "type": "PopsicleModel", "typeId": 1, "unlockOrder": 0, "levelNum": 1, "ad": 0},
    {"id": 2, "type": "PopsicleTaste", "typeId": 1, "unlockOrder": 0, "levelNum": 1, "ad": 0},
    {"id": 3, "type": "PopsicleModel", "typeId": 3, "unlockOrder": 1, "levelNum": 3, "ad": 0, "name": "BEAR POP"},
    {"id": 4, "type": "gameplay", "typeId": 2, "unlockOrder": 2, "levelNum": 1, "ad": 1, "name": "CHOCOLATE DIP"},
    {"id": 5, "type": "PopsiclePot", "typeId": 2, "unlockOrder": 3, "levelNum": 1, "ad": 0}],
  "levelDegrees": [
    {"stage": 1, "startLevel": 1, "endLevel": 3, "rewardLevel": [2], "type": ["PopsicleTaste"], "id": [1]},
    {"stage": 2, "startLevel": 4, "endLevel": 8, "rewardLevel": [5, 6, 7], "type": ["Luck", "PopsicleModel", "luck"], "id": [0, 3, 0]}]
})";

class UnlockManageTest : public ::testing::Test {
  protected:
    // A new in-memory store for each test, so no flags, order or level counts leak from one to the
    // next.
    void SetUp() override {
        Store::Install(std::make_unique<MemoryStore>());
        LoadData(kData);
    }
    void TearDown() override { G::dc.gd.reset(); }

    // Replaces the whole data object, so ownership set on earlier records is lost and can only
    // come back from the stored flags. Init has to follow the parse, since it works on the parsed
    // records.
    static void LoadData(const std::string& text) {
        G::dc.gd = std::make_unique<GameData>();
        from_json(Json::parse(text), *G::dc.gd);
        G::dc.gd->Init();
    }
    // A new scene start: fresh records, a fresh manager.
    UnlockManage* Start() {
        // The tick between Destroy and the new object lets the old manager go first. The store is
        // left alone, which is what makes this a restart with saved progress. Because kData is
        // loaded again here, tests with altered data add the component by hand instead.
        if (go_) Destroy(go_);
        engine.Tick();
        LoadData(kData);
        go_ = GameObject::Create("UnlockManage");
        return go_->AddComponent<UnlockManage>();
    }
    // The fallback text tells a key that was never written from one holding an empty string.
    static std::string Flags() { return Store::Get().GetString(G::UNLOCK_IS, "<unset>"); }
    // Lists ownership in the dictionary's order, which lines up with the positions of the stored
    // flags.
    static std::vector<bool> Owned() {
        std::vector<bool> owned;
        for (auto& [id, goods] : G::dc.gd->unlockGoodsDict) owned.push_back(goods->isUnlock);
        return owned;
    }
    // Finishes level `level` and opens the unlock panel for it.
    UnlockProgress Finish(UnlockManage* manage, int level) {
        // The level goes into the store first because CountLevel is not given it; its argument
        // only says whether this was a reward level.
        Store::Get().SetInt(G::GAME_LEVEL, level);
        return manage->CountLevel(false);
    }

    Engine engine;
    // Kept so that the next Start can destroy the manager made by the previous one.
    GameObject* go_ = nullptr;
};

TEST_F(UnlockManageTest, FirstRunOwnsTheOrderZeroItems) {
    UnlockManage* manage = Start();
    EXPECT_EQ(UnlockManage::_instance, manage);
    EXPECT_EQ(Flags(), "1,1,0,0,0,");
    EXPECT_EQ(Owned(), (std::vector<bool>{true, true, false, false, false}));
    // The stored order falls back to 1 on a first run, since order 0 items are owned from the
    // start. Looking up order 1 gives the record with id 3.
    ASSERT_NE(manage->GetUnlockGoods(Store::Get().GetInt(G::UNLOCK_ORDER, 1)), nullptr);
    EXPECT_EQ(manage->GetUnlockGoods(Store::Get().GetInt(G::UNLOCK_ORDER, 1))->id, 3);
}

TEST_F(UnlockManageTest, StoredFlagsAreReadAndRepairedWithoutLosingAny) {
    struct Case {
        const char* stored;
        const char* written;  // "IsUnlock" after the scene start
        std::vector<bool> owned;
        const char* logged;  // fragment of a warning, "" = none expected
    };
    // Each piece between commas belongs to one record by position, empty pieces included. For
    // "garbage", the whole word is the flag of record 1 and counts as not owned; records 2 to 5
    // have no flag, so they get first-run values from their orders 0, 1, 2, 3, giving "1,0,0,0,"
    // after it.
    const Case cases[] = {
        {"1,1,0,1,0,", "1,1,0,1,0,", {true, true, false, true, false}, ""},
        // a shorter text: the missing flags are created as on the first run
        {"1,0,1,", "1,0,1,0,0,", {true, false, true, false, false}, ""},
        // the last comma lost: the last flag still counts
        {"1,1,0,0,1", "1,1,0,0,1,", {true, true, false, false, true}, "does not end with a comma"},
        {"0,1,1", "0,1,1,0,0,", {false, true, true, false, false}, "does not end with a comma"},
        // damaged pieces are not owned, and kept as stored
        {"1,x,0,,1,", "1,x,0,,1,", {true, false, false, false, true}, "read as not owned"},
        {"garbage", "garbage,1,0,0,0,", {false, true, false, false, false}, "read as not owned"},
        // longer than the table: the extra flags are left as stored
        {"1,1,1,1,1,1,0,", "1,1,1,1,1,1,0,", {true, true, true, true, true}, "extra flags are kept"},
    };
    for (const auto& c : cases) {
        // Clears what the previous case stored; the flags must then be in place before Start,
        // which reads and repairs them.
        Store::Get().DeleteAll();
        Store::Get().SetString(G::UNLOCK_IS, c.stored);
        LogCapture log;
        Start();
        EXPECT_EQ(Flags(), c.written) << c.stored;
        EXPECT_EQ(Owned(), c.owned) << c.stored;
        // An empty fragment asks for more than a missing warning: nothing at all may be logged.
        if (*c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.stored;
        } else {
            EXPECT_TRUE(log.lines().empty()) << c.stored;
        }
    }
}

TEST_F(UnlockManageTest, SavedFlagsAreReadBackAtTheNextStart) {
    UnlockManage* manage = Start();
    // The argument is an unlock order, not an id: order 2 is record 4, hence the fourth flag
    // below.
    manage->GetUnlockGoods(2)->isUnlock = true;  // won on a turntable
    manage->RenewUnlockData();
    EXPECT_EQ(Flags(), "1,1,0,1,0,");
    // Start rebuilds the records from kData, where this item is not owned, so the fourth true can
    // only come from the store.
    Start();
    EXPECT_EQ(Owned(), (std::vector<bool>{true, true, false, true, false}));
}

TEST_F(UnlockManageTest, SavingKeepsFlagsOfRecordsTheTableNoLongerHas) {
    // Seven flags for five records. Order 1 is the third flag; the last two match no record and
    // must come through the save unchanged.
    Store::Get().SetString(G::UNLOCK_IS, "1,1,0,0,0,1,1,");
    UnlockManage* manage = Start();
    manage->GetUnlockGoods(1)->isUnlock = true;
    manage->RenewUnlockData();
    EXPECT_EQ(Flags(), "1,1,1,0,0,1,1,");
}

TEST_F(UnlockManageTest, AnUpdateAddsRecordsAtTheEnd) {
    Store::Get().SetString(G::UNLOCK_IS, "1,1,0,0,0,");
    std::string extended = kData;
    // The searched text is 10 characters long and occurs once, at the end of the goods list, since
    // the other rows close with a brace and a comma only.
    extended.replace(extended.find("\"ad\": 0}],"), 10,
                     R"("ad": 0},
        {"id": 6, "type": "PopsicleModel", "typeId": 9, "unlockOrder": 0, "levelNum": 1, "ad": 0},
        {"id": 7, "type": "PopsicleModel", "typeId": 8, "unlockOrder": 4, "levelNum": 1, "ad": 0}],)");
    LoadData(extended);
    // Not done through Start, which would put the unextended kData back.
    GameObject* go = GameObject::Create("UnlockManage");
    go->AddComponent<UnlockManage>();
    // The five stored flags stay as they were. New record 6 has order 0 and so is owned at once,
    // while record 7 with order 4 still has to be earned.
    EXPECT_EQ(Flags(), "1,1,0,0,0,1,0,");
    EXPECT_EQ(Owned(), (std::vector<bool>{true, true, false, false, false, true, false}));
}

TEST_F(UnlockManageTest, LookUps) {
    UnlockManage* manage = Start();
    // Order 0 finds nothing although two records carry it: those are owned from the start and are
    // not part of the sequence to earn.
    EXPECT_EQ(manage->GetUnlockGoods(0), nullptr);
    EXPECT_EQ(manage->GetUnlockGoods(9), nullptr);
    EXPECT_EQ(manage->GetUnlockGoods(3)->id, 5);
    EXPECT_EQ(manage->GetUnlockGoods("PopsicleModel", 3)->id, 3);
    // Type and typeId must both match; 2 is the typeId of other kinds of goods, but of no
    // PopsicleModel.
    EXPECT_EQ(manage->GetUnlockGoods("PopsicleModel", 2), nullptr);
    EXPECT_EQ(UnlockManage::UnlockTypeName(manage->GetUnlockGoods(1)), "BEAR POP");
    // Order 3 is the pot, which has no name in the data, so the result is empty, just as for a
    // null item.
    EXPECT_EQ(UnlockManage::UnlockTypeName(manage->GetUnlockGoods(3)), "");
    EXPECT_EQ(UnlockManage::UnlockTypeName(nullptr), "");
}

TEST_F(UnlockManageTest, PicturesOfEachKind) {
    struct Case {
        const char* type;
        int typeId;
        const char* locked;
        const char* unlocked;
    };
    // Tastes and pots take their picture name from the loaded data (taste 1 is "lemon", pot 2 is
    // "pot_2"), while models use the typeId itself. A gameplay id without a known picture leaves
    // just the folder, and an unknown type gives two empty paths.
    const Case cases[] = {
        {"PopsicleTaste", 1, "UnlockPrefab/PopsicleTaste/taste_lock/lemon", "SpritePrefab/Taste/lemon"},
        {"PopsicleModel", 12, "UnlockPrefab/PopsicleModel/lock/Model12", "SpritePrefab/Model/Model12"},
        {"TaiyakiModel", 21, "UnlockPrefab/TaiyakiModel/lock/Model21", "SpritePrefab/SnapperModel/Model21"},
        {"PopsiclePot", 2, "UnlockPrefab/Pot/pot_2_lock", "UnlockPrefab/Pot/pot_2"},
        {"gameplay", 5, "UnlockPrefab/NewPlay/locking/img_icecreamcone",
         "UnlockPrefab/NewPlay/unlock/img_icecreamcone"},
        {"gameplay", 6, "UnlockPrefab/NewPlay/locking/", "UnlockPrefab/NewPlay/unlock/"},
        {"Sticker", 1, "", ""},
    };
    for (const auto& c : cases) {
        UnlockGoods goods;
        goods.type = c.type;
        goods.typeId = c.typeId;
        auto paths = UnlockManage::RelevantObjectIconPaths(goods);
        EXPECT_EQ(paths[0], c.locked) << c.type << c.typeId;
        EXPECT_EQ(paths[1], c.unlocked) << c.type << c.typeId;
    }
    Resources::Clear();
    auto sprite = Sprite::Create("lemon", nullptr);
    // Only the unlocked picture is registered, so one call shows both outcomes: a null sprite with
    // its path logged, and a sprite found.
    Resources::Add<Sprite>("SpritePrefab/Taste/lemon", sprite);
    UnlockManage* manage = Start();
    LogCapture log;
    auto sprites = manage->GetRelevantObjectIcon(manage->GetUnlockGoods("PopsicleTaste", 1));
    EXPECT_EQ(sprites[0], nullptr);
    EXPECT_TRUE(log.Contains("UnlockPrefab/PopsicleTaste/taste_lock/lemon"));
    EXPECT_EQ(sprites[1], sprite);
    // Resources are shared between tests, so the sprite is removed again.
    Resources::Clear();
}

TEST_F(UnlockManageTest, ThreeLevelsEarnTheFreeItemThenTheNextStartsAtZero) {
    UnlockManage* manage = Start();
    struct Step {
        int level;
        UnlockProgress::View view;
        float from, to;
        bool granted;
    };
    // Item 3 needs three levels, so each new level adds a third. Repeating level 2 shows the same
    // 1/3 to 2/3 again, which leaves level 3 as the third one counted and the one that grants the
    // item.
    const Step steps[] = {
        {1, UnlockProgress::View::Locked, 0.0f, 1.0f / 3, false},
        {1, UnlockProgress::View::Locked, 0.0f, 0.5f, false},  // level 1 seen again fills to exactly half
        {2, UnlockProgress::View::Locked, 1.0f / 3, 2.0f / 3, false},
        {2, UnlockProgress::View::Locked, 1.0f / 3, 2.0f / 3, false},  // a retry is not counted
        {3, UnlockProgress::View::Earned, 2.0f / 3, 1.0f, true},
    };
    for (const auto& s : steps) {
        UnlockProgress p = Finish(manage, s.level);
        EXPECT_EQ(p.view, s.view) << s.level;
        ASSERT_NE(p.item, nullptr);
        EXPECT_EQ(p.item->id, 3) << s.level;
        EXPECT_FLOAT_EQ(p.fillFrom, s.from) << s.level;
        EXPECT_FLOAT_EQ(p.fillTo, s.to) << s.level;
        EXPECT_EQ(p.granted, s.granted) << s.level;
        // The last level is recorded after each step, repeats included.
        EXPECT_EQ(Store::Get().GetInt("LastLevel", 0), s.level);
    }
    EXPECT_EQ(Flags(), "1,1,1,0,0,");
    EXPECT_EQ(Store::Get().GetInt(G::UNLOCK_ORDER, 1), 2);
    // The fallback of -1 shows that a zero was really written when the item was granted, not just
    // missing.
    EXPECT_EQ(Store::Get().GetInt(G::UNLOCK_DEGREE, -1), 0);
    // the grant survives the next scene start
    manage = Start();
    EXPECT_TRUE(manage->GetUnlockGoods(1)->isUnlock);
    UnlockProgress next = Finish(manage, 4);
    EXPECT_EQ(next.item->id, 4);
    EXPECT_FLOAT_EQ(next.fillFrom, 0.0f);
}

TEST_F(UnlockManageTest, AVideoItemIsOfferedAndOwnedOnlyOnceWatched) {
    for (bool watched : {false, true}) {
        Store::Get().DeleteAll();
        // Order 2 is the ad item and needs one level, so a single Finish earns it. DeleteAll above
        // also drops the last level, so level 4 counts afresh in the second round.
        Store::Get().SetInt(G::UNLOCK_ORDER, 2);
        UnlockManage* manage = Start();
        UnlockProgress p = Finish(manage, 4);
        EXPECT_EQ(p.view, UnlockProgress::View::Earned);
        EXPECT_TRUE(p.offeredForVideo);
        EXPECT_FALSE(p.granted);
        EXPECT_FALSE(p.item->isUnlock);
        // The order moves on as soon as the item is offered, whether or not the video is watched.
        EXPECT_EQ(Store::Get().GetInt(G::UNLOCK_ORDER, 1), 3);
        if (watched) {
            // Still grants item 4 although the stored order is already 3, so the manager has to
            // remember what it offered.
            UnlockGoods* got = manage->GrantByVideo();
            ASSERT_NE(got, nullptr);
            EXPECT_EQ(got->id, 4);
        }
        EXPECT_EQ(Flags(), watched ? "1,1,0,1,0," : "1,1,0,0,0,");
        manage = Start();
        EXPECT_EQ(Finish(manage, 5).item->id, 5) << watched;  // the following item is earned next
    }
}

TEST_F(UnlockManageTest, AnItemWonElsewhereIsSkippedAndProgressTowardsTheNextIsKept) {
    Store::Get().SetInt(G::UNLOCK_ORDER, 1);
    // These two levels were counted towards order 1, which turns out to be owned; they are not
    // carried over to order 2.
    Store::Get().SetInt(G::UNLOCK_DEGREE, 2);
    Store::Get().SetString(G::UNLOCK_IS, "1,1,1,0,0,");  // order 1 won on a turntable
    UnlockManage* manage = Start();
    UnlockProgress p = Finish(manage, 4);
    EXPECT_EQ(p.item->id, 4);
    EXPECT_EQ(p.degree, 1);                                 // from 0, plus this level
    EXPECT_EQ(Store::Get().GetInt(G::UNLOCK_ORDER, 1), 3);  // ad item offered, order moved on
    // Order 3 owned and order 2 not: the order is put back to 2 by hand to show that only an owned
    // item at the current order is passed over.
    Store::Get().SetString(G::UNLOCK_IS, "1,1,1,0,1,");     // order 3 won, order 2 declined
    Store::Get().SetInt(G::UNLOCK_ORDER, 2);
    Store::Get().SetInt(G::UNLOCK_DEGREE, 0);
    // order 2 is unowned: it is earned, not skipped
    manage = Start();
    EXPECT_EQ(Finish(manage, 5).item->id, 4);
}

TEST_F(UnlockManageTest, SkippingKeepsLevelsCountedTowardsTheFollowingItem) {
    // order 1 was won elsewhere; order 2 needs two levels here
    Store::Get().SetString(G::UNLOCK_IS, "1,1,1,0,0,");
    std::string data = kData;
    const std::string needle = "\"unlockOrder\": 2, \"levelNum\": 1";
    // Raises the ad item to two levels, so that progress has to last across two Finish calls.
    data.replace(data.find(needle), needle.size(), "\"unlockOrder\": 2, \"levelNum\": 2");
    LoadData(data);
    GameObject* go = GameObject::Create("UnlockManage");
    auto* manage = go->AddComponent<UnlockManage>();
    // Level 4 skips the owned order 1 and counts 1 of 2; level 5 makes it 2 of 2. If the skip
    // cleared the count on each call, the degree would stay at 1 and the item could not be earned.
    EXPECT_EQ(Finish(manage, 4).view, UnlockProgress::View::Locked);
    UnlockProgress second = Finish(manage, 5);
    EXPECT_EQ(second.degree, 2);
    EXPECT_EQ(second.view, UnlockProgress::View::Earned);
}

TEST_F(UnlockManageTest, NoPanelWhenEverythingIsOwnedOnARewardLevelOrOutsideTheStages) {
    struct Case {
        const char* flags;
        int level;
        bool reward;
        bool item;  // an item is still being earned
    };
    // Three separate reasons for no panel: nothing left to earn, the level gave a reward of its
    // own, and level 9 lies past the last stage, which ends at 8. Only the first leaves no item.
    const Case cases[] = {
        {"1,1,1,1,1,", 2, false, false},
        {"1,1,0,0,0,", 2, true, true},
        {"1,1,0,0,0,", 9, false, true},
    };
    for (const auto& c : cases) {
        Store::Get().DeleteAll();
        Store::Get().SetString(G::UNLOCK_IS, c.flags);
        UnlockManage* manage = Start();
        Store::Get().SetInt(G::GAME_LEVEL, c.level);
        UnlockProgress p = manage->CountLevel(c.reward);
        EXPECT_EQ(p.view, UnlockProgress::View::NextLevel) << c.flags << c.level;
        EXPECT_EQ(p.item != nullptr, c.item) << c.flags << c.level;
        // Nothing may be granted on any of these paths.
        EXPECT_EQ(Flags(), c.flags);
    }
}

TEST_F(UnlockManageTest, TheLastItemReachedLeavesNothingToEarn) {
    // Order 3 is the last in kData. Earning it moves the order to 4, which no record has, and from
    // then on there is no item and the view is NextLevel.
    Store::Get().SetInt(G::UNLOCK_ORDER, 3);
    UnlockManage* manage = Start();
    UnlockProgress last = Finish(manage, 4);
    EXPECT_TRUE(last.granted);
    EXPECT_EQ(last.item->id, 5);
    EXPECT_EQ(Store::Get().GetInt(G::UNLOCK_ORDER, 1), 4);
    UnlockProgress after = Finish(manage, 5);
    EXPECT_EQ(after.view, UnlockProgress::View::NextLevel);
    EXPECT_EQ(after.item, nullptr);
}

TEST_F(UnlockManageTest, StageStripMarksTheLevelsToComeAndTheRewards) {
    UnlockManage* manage = Start();
    // Level 4 falls in the stage from 4 to 8, so the strip has five nodes and node i stands for
    // level 4 + i.
    std::vector<UnlockStripNode> strip = manage->StageStrip(4);
    ASSERT_EQ(strip.size(), 5u);
    const char* kPrepare = "UnlockPrefab/reward_progress_prepare";
    const char* kIncomplete = "UnlockPrefab/reward_progress_incomplete";
    const char* kSpecialPrepare = "UnlockPrefab/reward_special_progress_prepare";
    const char* kSpecialIncomplete = "UnlockPrefab/reward_special_progress_incomplete";
    // An empty name means that no sprite is chosen for the node. The level just played gets none,
    // the one after it gets a "prepare" picture and later ones "incomplete", with the special
    // variants where a reward waits.
    EXPECT_EQ(strip[0].sprite, "");
    EXPECT_EQ(strip[1].sprite, kSpecialPrepare);  // level 5, turntable: template marker
    EXPECT_TRUE(strip[1].special);
    EXPECT_EQ(strip[1].markerSprite, "");
    EXPECT_EQ(strip[2].sprite, kSpecialIncomplete);  // level 6 rewards Model3
    EXPECT_EQ(strip[2].markerSprite, "SpritePrefab/Model/Model3");
    EXPECT_TRUE(strip[3].special);  // "luck" is marked too
    EXPECT_EQ(strip[4].sprite, kIncomplete);
    EXPECT_FALSE(strip[4].special);
    std::vector<UnlockStripNode> later = manage->StageStrip(6);
    // Seen from level 6, the node of level 6 itself loses its special mark although it has a
    // reward, because it is no longer a level to come.
    EXPECT_EQ(later[2].sprite, "");
    EXPECT_FALSE(later[2].special);
    EXPECT_EQ(later[3].sprite, kSpecialPrepare);
    EXPECT_EQ(manage->StageStrip(1)[1].sprite, kSpecialPrepare);
    EXPECT_EQ(manage->StageStrip(1)[2].sprite, kIncomplete);
    // The same node changes with the level: level 3 is two away from level 1, but next in line
    // from level 2.
    EXPECT_EQ(manage->StageStrip(2)[2].sprite, kPrepare);
}

TEST_F(UnlockManageTest, StripSpacingAndTurntableLevels) {
    UnlockManage* manage = Start();
    EXPECT_TRUE(Finish(manage, 1).compactStrip);   // a stage of three levels
    EXPECT_FALSE(Finish(manage, 4).compactStrip);  // a stage of five
    EXPECT_TRUE(UnlockManage::IsLuckLevel(5));
    // The comparison is case-sensitive: level 5 is listed as "Luck" and counts, level 7 as "luck"
    // and does not.
    EXPECT_FALSE(UnlockManage::IsLuckLevel(7));  // "luck" marks the strip only
    EXPECT_FALSE(UnlockManage::IsLuckLevel(6));
    EXPECT_TRUE(Finish(manage, 5).luckLevel);
}

TEST_F(UnlockManageTest, ShippedDataStartsWithTheOrderZeroItemsOwned) {
    std::ifstream in(std::string(DF_SOURCE_DIR) + "/assets/data/game_data.json");
    std::stringstream text;
    text << in.rdbuf();
    LoadData(text.str());
    GameObject* go = GameObject::Create("UnlockManage");
    auto* manage = go->AddComponent<UnlockManage>();
    std::string expected;
    // Built from the file's own records, so adding goods to the data does not break the test.
    for (auto& [id, goods] : G::dc.gd->unlockGoodsDict) expected += goods->unlockOrder == 0 ? "1," : "0,";
    EXPECT_EQ(Flags(), expected);
    // Each record takes two characters, a digit and its comma.
    EXPECT_EQ(Flags().size(), 2 * G::dc.gd->unlockGoodsDict.size());
    // the sequence has no gap: every order up to the last one names an item
    int lastOrder = 0;
    for (auto& [id, goods] : G::dc.gd->unlockGoodsDict) lastOrder = std::max(lastOrder, goods->unlockOrder);
    // Without this, the loop below could run zero times and pass without checking anything.
    EXPECT_GT(lastOrder, 0);
    // A gap would matter to players: an order that names no item is treated as nothing left to
    // earn, so the items after it would be out of reach.
    for (int order = 1; order <= lastOrder; ++order)
        EXPECT_NE(manage->GetUnlockGoods(order), nullptr) << order;
}

}  // namespace
}  // namespace df
