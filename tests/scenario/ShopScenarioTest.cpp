// The shop on the shipped scene and data, reached from the level's shop button and used through the
// real input path: the tiles of the owned items, the pot chosen and seen in the next level, the way back.

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/G.h"
#include "game/data/GameData.h"
#include "game/data/Scenes.h"
#include "game/level/GameManager.h"
#include "game/level/MouldController.h"
#include "game/ui/ShopCanvas.h"
#include "game/world/GameScene.h"
#include "tests/scenario/ScenarioKit.h"

namespace df::testing {
namespace {

// The owned flags of the shipped table (54 items): the first-start ones (the first 19) and these ids.
std::string Flags(std::initializer_list<int> ownedIds, std::initializer_list<int> notOwnedIds = {}) {
    std::string text;
    for (int id = 1; id <= 54; ++id) {
        bool owned = id <= 19;
        for (int o : ownedIds) owned = owned || o == id;
        for (int n : notOwnedIds) owned = owned && n != id;
        text += owned ? "1," : "0,";
    }
    return text;
}

class ShopScenario : public ScenarioTest {
  protected:
    // Level 15 with the shop and upgrade buttons shown, the store holding these values.
    void BeginWith(std::vector<std::pair<std::string, StoreValue>> values, SessionOptions options = {}) {
        options.storeValues = {{G::GAME_LEVEL, 15}, {G::NO_SHOW_UPGRADE_BTN, std::string("show")}};
        for (auto& v : values) options.storeValues.push_back(std::move(v));
        Begin(std::move(options));
    }
    ShopCanvas* OpenShop() {
        if (PlayScript("until StartOpenMould 10\nclick ShopButton\nwait 0.5\n") != 0) return nullptr;
        EXPECT_EQ(session->engine().activeScene(), Scenes::SHOP_SCENE);
        GameObject* root = GameObject::Find("ShopCanvas");
        return root ? root->GetComponent<ShopCanvas>() : nullptr;
    }
    // The tiles of a grid holding an item picture, and all of its tiles.
    static int ItemTiles(const ShopCanvas& shop, int grid) {
        int n = 0;
        for (Transform* tile : shop.pack[grid]->transform().children()) n += tile->childCount() > 0 ? 1 : 0;
        return n;
    }
    static int Tiles(const ShopCanvas& shop, int grid) { return shop.pack[grid]->transform().childCount(); }
    static float HeightOf(const Transform& t) { return RectOf(*t.gameObject())->sizeDelta().y; }
    static std::string TileSprite(Transform& tile) { return tile.gameObject()->GetComponent<Image>()->spriteName(); }
};

// Five owned popsicle tastes make two rows of four (three of them empty), 2 x 170 + 80 high; a line
// with no owned pot has an empty pot grid, 80 high, and no "USING" label; the page box grows by each
// section and its gap.
TEST_F(ShopScenario, TheGridsHoldTheOwnedItemsAndFillTheirRows) {
    // Owned: the four first tastes and WATERMELON (id 20); not owned: the classic mixer (id 18).
    BeginWith({{G::UNLOCK_IS, Flags({20}, {18})}});
    ShopCanvas* shop = OpenShop();
    ASSERT_NE(shop, nullptr) << failure;
    EXPECT_EQ(ItemTiles(*shop, 0), 5);
    EXPECT_EQ(Tiles(*shop, 0), 8);
    EXPECT_FLOAT_EQ(HeightOf(shop->pack[0]->transform()), 420.0f);
    EXPECT_FLOAT_EQ(HeightOf(*shop->pack[0]->transform().parent()), 420.0f);
    EXPECT_EQ(Tiles(*shop, 7), 0);
    EXPECT_FLOAT_EQ(HeightOf(shop->pack[7]->transform()), 80.0f);
    EXPECT_FALSE(shop->SelectedCyclone->gameObject()->activeSelf());
    // Taiyaki crusts and fillings: three each, one row of four.
    for (int grid : {1, 2}) {
        EXPECT_EQ(ItemTiles(*shop, grid), 3);
        EXPECT_EQ(Tiles(*shop, grid), 4);
    }
    // The FLAVOR box: its height in the scene (20) and each section with its 60 gap.
    const float flavour = 20 + (420 + 60) + (250 + 60) + (250 + 60);
    EXPECT_FLOAT_EQ(HeightOf(*shop->pack[0]->transform().parent()->parent()), flavour);
    // Gameplay kinds have no tile anywhere.
    int tiles = 0;
    for (int grid = 0; grid < ShopCanvas::kGrids; ++grid) tiles += ItemTiles(*shop, grid);
    EXPECT_EQ(tiles, 5 + 3 + 3 + 3 + 2 + 1 + 1) << "tastes, crusts, fillings, moulds, fish, two pots";
}

// With taiyaki pots 1 and 2 owned and pot 1 in use, pot 1 is marked; tapping pot 2 stores it in the
// form the level reads and moves the label; the tab shown again changes nothing.
TEST_F(ShopScenario, TappingAPotMakesItThePotInUse) {
    BeginWith({{G::UNLOCK_IS, Flags({40, 53})}, {G::TAIYAKI_POT, std::string("1_kaoguo")}});
    ShopCanvas* shop = OpenShop();
    ASSERT_NE(shop, nullptr) << failure;
    ASSERT_EQ(PlayScript("click MouldButton\nwait 0.3\n"), 0) << failure;
    Transform& grid = shop->pack[6]->transform();
    ASSERT_EQ(ItemTiles(*shop, 6), 3);
    EXPECT_EQ(TileSprite(*grid.GetChild(1)), "bg_2_selection");
    EXPECT_EQ(shop->SelectedTaiyakis->transform().parent(), grid.GetChild(1));
    ASSERT_EQ(PlayScript("click taiyaki_pot_2\nwait 0.2\n"), 0) << failure;
    EXPECT_EQ(store().GetString(G::TAIYAKI_POT, ""), "2_kaoguo");
    EXPECT_EQ(TileSprite(*grid.GetChild(1)), "bg_2_nor");
    EXPECT_EQ(TileSprite(*grid.GetChild(2)), "bg_2_selection");
    EXPECT_EQ(shop->SelectedTaiyakis->transform().parent(), grid.GetChild(2));

    Transform& tab = shop->MouldButton->transform();
    const std::string top = tab.GetChild(1)->gameObject()->name();
    ASSERT_EQ(PlayScript("click MouldButton\nwait 0.3\n"), 0) << failure;
    EXPECT_EQ(tab.GetChild(1)->gameObject()->name(), top);
    EXPECT_EQ(shop->panel, 2);
    EXPECT_TRUE(shop->mouldPanel->activeSelf());
    EXPECT_FALSE(shop->tastePanel->activeSelf());
}

// A popsicle pot chosen in the shop is the pot of the level the return leads to, which starts with the
// guest's short entrance; the return shows its interstitial while ads are on, and none when they are off.
TEST_F(ShopScenario, APotChosenInTheShopIsUsedInTheNextLevel) {
    for (bool adsOn : {true, false}) {
        SCOPED_TRACE(adsOn ? "ads on" : "ads off");
        BeginWith({{G::UNLOCK_IS, Flags({30, 52})}});
        ShopCanvas* shop = OpenShop();
        ASSERT_NE(shop, nullptr) << failure;
        if (!adsOn) G::dc.gd->adsConfig.masterSwitch = 0;
        ASSERT_EQ(PlayScript("click MouldButton\nwait 0.3\nclick popsicle_pot_3\nclick returnButton\n"), 0) << failure;
        EXPECT_EQ(store().GetInt(G::POPSICLE_POT, 0), 3);
        EXPECT_EQ(store().GetInt(G::GAME_RESET, 0), 1);
        EXPECT_EQ(EventValues("um_get_interstitial").size(), adsOn ? 2u : 0u);
        ASSERT_TRUE(RunUntil("GamePhase_StartOpenMould", 5.0)) << "the short entrance";
        GameScene* scene = GameScene::instance;
        ASSERT_NE(scene, nullptr);
        MouldController* mould = scene->mould->GetComponent<MouldController>();
        ASSERT_NE(mould->lid, nullptr);
        EXPECT_NE(mould->lid->transform().Find("PotLid3(Clone)"), nullptr);
        EXPECT_EQ(mould->lid->transform().Find("PotLid0(Clone)"), nullptr);
    }
}

}  // namespace
}  // namespace df::testing
