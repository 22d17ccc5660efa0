// The set's level-start set-up on the real level scene: the background colour, the upgrade items and
// the table decoration of the pot.

#include <gtest/gtest.h>

#include <memory>

#include "content/GameContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "game/data/G.h"
#include "game/level/GameManager.h"
#include "game/level/MouldController.h"
#include "game/ui/TapPanel.h"
#include "game/world/GameScene.h"
#include "tests/GameContentTest.h"

namespace df {
namespace {

class GameSceneTest : public testing::GameContentTest {
  protected:
    void SetUp() override {
        // Seeded before the base set-up, so random draws made there or while the level starts
        // repeat from run to run.
        Random::Seed(1);
        GameContentTest::SetUp();
    }
    GameScene& Load(int level) {
        // The level number goes into the store before the load because the scene picks it up while
        // starting. Each call loads the scene again, so use the reference from the latest call.
        Store::Get().SetInt(G::GAME_LEVEL, level);
        engine->LoadSceneNow("IndexScene");
        engine->Tick();
        EXPECT_NE(GameScene::instance, nullptr);
        return *GameScene::instance;
    }
    static Color ClothColor(const GameScene& scene) {
        return scene.zhuobu->GetComponentInChildren<Renderer>(true)->material()->GetColor("_Color");
    }
    static std::vector<std::string> ItemNames(const GameScene& scene) {
        std::vector<std::string> names;
        // Names are kept in child order, and the test compares whole vectors, so a change in the
        // order of creation fails it as well as a missing item.
        for (Transform* item : scene.itemsParent->children()) names.push_back(item->gameObject()->name());
        return names;
    }
};

TEST_F(GameSceneTest, TheGlobalLevelsColourTintsTheTablecloth) {
    GameScene& scene = Load(1);  // "#FFE8EE"
    const Color cloth = ClothColor(scene);
    EXPECT_FLOAT_EQ(cloth.r, 1.0f);
    // The hex pairs are scaled by 255: E8 is 232, giving about 0.910, and EE is 238, giving about
    // 0.933.
    EXPECT_FLOAT_EQ(cloth.g, 0xE8 / 255.0f);
    EXPECT_FLOAT_EQ(cloth.b, 0xEE / 255.0f);
    EXPECT_EQ(scene.curBackgroundColor, cloth);
}

TEST_F(GameSceneTest, ALevelWithoutAColourTakesOneOfThePalette) {
    GameScene& scene = Load(6);  // no colour
    const Color cloth = ClothColor(scene);
    // The scene keeps the index it drew in rnd, so the check follows the draw and does not depend
    // on which entry the seed gives.
    EXPECT_EQ(cloth, scene.cameraBackground[scene.rnd]);
}

TEST_F(GameSceneTest, ANewPlayerGetsTheItemsOfTheFirstUpgradeOnly) {
    GameScene& scene = Load(1);
    EXPECT_EQ(scene.itemsParent->gameObject()->name(), "Upgrade Lv1");
    EXPECT_EQ(ItemNames(scene),
              (std::vector<std::string>{"Counter(Clone)", "Shelf(Clone)", "TableLamp(Clone)"}));
}

TEST_F(GameSceneTest, ALaterUpgradeReplacesTheItemsItNames) {
    Store::Get().SetInt(G::SCENE_UPGRADE, 5);  // upgrades 1..4; 4 replaces the table lamp
    GameScene& scene = Load(1);
    EXPECT_EQ(scene.itemsParent->gameObject()->name(), "Upgrade Lv4");
    // The replaced item leaves the list instead of being swapped in place: TableLamp stood third
    // after Shelf, and now FlowerPot follows Shelf directly.
    EXPECT_EQ(scene.ItemNameList, (std::vector<std::string>{"Counter", "Shelf", "FlowerPot", "WallClock",
                                                            "Poster", "PendantLamp"}));
    EXPECT_EQ(scene.itemMaterialMap.at("Poster"), "Poster_Summer");
    // One child per listed name; a lamp left behind by the replacement would make it seven.
    EXPECT_EQ(scene.itemsParent->childCount(), 6);
}

TEST_F(GameSceneTest, TheCandyTrayShowsTheSecondTableDecoration) {
    // Pots 0 and 3 stand for those with the first decoration, and 4 is the one that swaps to the
    // second. Each pass reloads the scene with the new pot stored first.
    for (int pot : {0, 3, 4}) {
        Store::Get().SetInt(G::POPSICLE_POT, pot);
        GameScene& scene = Load(1);
        EXPECT_EQ(scene.decorates[1]->activeSelf(), pot == 4) << pot;
        EXPECT_EQ(scene.decorates[0]->activeSelf(), pot != 4) << pot;
        EXPECT_TRUE(scene.mould->activeSelf());
        EXPECT_FALSE(scene.bakeMould->activeSelf()) << "the taiyaki's mould is another food's";
        // The pot's lid and bottom variants are in place, the lid's model slot found.
        ASSERT_NE(scene.mouldController->libModel, nullptr);
        EXPECT_EQ(scene.mouldController->lid->transform().GetChild(0)->gameObject()->name(),
                  "PotLid" + std::to_string(pot) + "(Clone)");
    }
}

TEST_F(GameSceneTest, TheStickWaitsBesideTheMould) {
    GameScene& scene = Load(1);
    ASSERT_NE(scene.stick, nullptr);
    EXPECT_EQ(scene.stick->transform().parent(), scene.popsiclePos);
    EXPECT_FLOAT_EQ(scene.stick->transform().localPosition().x, G::STICK_X);
}

TEST_F(GameSceneTest, AnUnknownPotNumberKeepsTheClassicPot) {
    Store::Get().SetInt(G::POPSICLE_POT, 9);
    GameScene& scene = Load(1);
    // Pot 9 has no variant, so both halves must fall back to number 0; checking lid and bottom
    // catches a fallback applied to only one of them.
    EXPECT_EQ(scene.mouldController->lid->transform().GetChild(0)->gameObject()->name(), "PotLid0(Clone)");
    EXPECT_NE(scene.mouldController->bottom->transform().Find("PotBottom0(Clone)"), nullptr);
}

TEST_F(GameSceneTest, TheCloseUpHidesTheRoomOnThePlainColourAndTheHandOverBringsItBack) {
    GameScene& scene = Load(1);
    GameManager& gm = *GameManager::instance;
    const Quat lightAtStart = gm.origMainLightRot;
    // Turns the light away from its starting rotation, so that finding it back at the end proves
    // ExitSoildColor restored it.
    gm.MainLight->transform().SetRotation(QuatFromEuler(Vec3(49.5f, 60.9f, 11.7f)));
    scene.EnterSoildColor();
    engine->RunSeconds(0.2f);
    for (GameObject* go : {scene.Environment, scene.desktop, scene.zhuobu})
        EXPECT_FALSE(go->activeSelf()) << go->name();
    EXPECT_TRUE(gm.EnterSoildColorPlane->activeSelf());
    EXPECT_EQ(gm.mainCamera->backgroundColor, scene.curBackgroundColor);
    EXPECT_EQ(gm.EnterSoildColorPlane->GetComponentInChildren<Renderer>(true)->material()->GetColor("_Color"),
              scene.curBackgroundColor);

    scene.ExitSoildColor();
    engine->RunSeconds(0.2f);
    for (GameObject* go : {scene.Environment, scene.desktop, scene.zhuobu})
        EXPECT_TRUE(go->activeSelf()) << go->name();
    EXPECT_NEAR(scene.zhuobu->transform().localScale().y, 1.0f, 1e-4f);
    // A quaternion and its negative are the same rotation, hence the absolute value. A dot product
    // above 0.9999 allows a difference of about 1.6 degrees.
    EXPECT_GT(std::abs(glm::dot(gm.MainLight->transform().rotation(), lightAtStart)), 0.9999f);
}

TEST_F(GameSceneTest, AFailedOpeningOpensTheLidAndShowsTheFailPanel) {
    GameScene& scene = Load(1);
    GameManager& gm = *GameManager::instance;
    const Quat closed = scene.mouldController->lid->transform().localRotation();
    scene.OpenMouldFail();
    engine->RunSeconds(1.0f);
    EXPECT_TRUE(scene.isFail);
    EXPECT_TRUE(gm.tapPanel->failPanel->activeSelf());
    EXPECT_FALSE(gm.tapPanel->targetFoodBg->activeSelf());
    const Quat open = scene.mouldController->lid->transform().localRotation();
    // The turn is multiplied on the right of the closed rotation, so the 120 degrees are about the
    // lid's own x axis whatever its closed pose is.
    EXPECT_GT(std::abs(glm::dot(open, closed * QuatFromEuler(Vec3(-120, 0, 0)))), 0.9999f);
}

TEST(HtmlColour, ReadsTheUsualFormsAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool ok;
        // Short forms double each digit: #f00 reads as FF 00 00, and the four-digit #FF00 as red
        // FF, green FF, blue 00, alpha 00. Eight digits carry alpha last, so 80 gives 128 / 255.
        // Five digits fit no form and are refused.
        Color color;
    } cases[] = {
        {"#FF0000", true, Color(1, 0, 0, 1)},
        {"#f00", true, Color(1, 0, 0, 1)},
        {"#00FF0080", true, Color(0, 1, 0, 128 / 255.0f)},
        {"FF0000", false, {}},
        {"#FF00", true, Color(1, 1, 0, 0)},
        {"#GG0000", false, {}},
        {"#12345", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        Color got(0, 0, 0, 0);
        EXPECT_EQ(GameScene::TryParseHtmlColor(c.text, got), c.ok) << c.text;
        // A refused text has no expected colour, so the output is compared only after a successful
        // parse.
        if (c.ok) {
            EXPECT_EQ(got, c.color) << c.text;
        }
    }
}

}  // namespace
}  // namespace df
