/*
 * Checks that what a row of three buttons shows and what a tap reads back from the store belong
 * together. ChoiceRows or TasteRow makes an offer, Show puts its pictures on the buttons, and the
 * choices land in the store under keys ending in the button's index. Bind then hands the index of
 * a tapped button to the handler, which looks up that key. SetUp builds the buttons and their
 * icons in index order, and the tests rely on images[k] belonging to button k.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "game/data/G.h"
#include "game/ui/ChoiceRowView.h"
#include "tests/engine/ui/UiTestKit.h"

namespace df {
namespace {

// Mould ids are ten times the number in the name, which lets a test turn one into the other.
// Model3 and Lemon have no entry in unlockGoods, so they get onto a row as the level's target, not
// as owned items.
const char* kData = R"({
  "popsicleModels": [{"id": 10, "modelName": "Model1"}, {"id": 20, "modelName": "Model2"},
                     {"id": 30, "modelName": "Model3"}],
  "popsicles": [{"id": 1, "tasteName": "Lemon", "tasteColor": "1,0,0"},
                {"id": 2, "tasteName": "Mint", "tasteColor": "0,1,0"}],
  "unlockGoods": [{"id": 3, "type": "PopsicleTaste", "typeId": 2, "isUnlock": true},
                  {"id": 1, "type": "PopsicleModel", "typeId": 1, "isUnlock": true},
                  {"id": 2, "type": "PopsicleModel", "typeId": 2, "isUnlock": true}]
})";

// Offsets from the middle of the screen; a tap adds kCentre to hit the same button.
const Vec2 kButtonPos[3] = {{-200, -500}, {0, -500}, {200, -500}};

class ChoiceRowViewTest : public testing::UiTest {
  public:
    void SetUp() override {
        UiTest::SetUp();
        Store::Install(std::make_unique<MemoryStore>());
        Resources::Clear();
        for (const char* name : {"Model1", "Model2", "Model3"})
            Resources::Add<Sprite>(std::string("SpritePrefab/Model/") + name, Sprite::Create(name, nullptr));
        for (const char* name : {"Lemon", "Mint"})
            Resources::Add<Sprite>(std::string("SpritePrefab/Taste/") + name, Sprite::Create(name, nullptr));
        gd = std::make_unique<GameData>();
        from_json(Json::parse(kData), *gd);
        gd->Init();
        level.modelId = 30;

        row = GameObject::Create("ModelButtons", root());
        for (int i = 0; i < 3; ++i) {
            int unused = 0;
            Button* b = MakeButton("Button" + std::to_string(i), &row->transform(), kButtonPos[i], {150, 150},
                                   &unused);
            // MakeButton was given the address of a counter that lives for this pass only, so its
            // listeners go before any tap, leaving the handler from Bind alone on the button.
            b->onClick.RemoveAllListeners();
            images.push_back(MakeImage("Icon", &b->transform(), {0, 0}, {100, 100})->GetComponent<Image>());
        }
    }
    void TearDown() override {
        Resources::Clear();
        UiTest::TearDown();
    }

    std::unique_ptr<GameData> gd;
    LevelData level;
    GameObject* row = nullptr;
    std::vector<Image*> images;
};

// Tapping button k hands k to the handler, and the key of k names the mould whose picture button k shows.
TEST_F(ChoiceRowViewTest, TappedButtonReadsBackTheMouldItShows) {
    RowOffer offer = ChoiceRows::ModelRow(*gd, {TargetFood::Popsicle, &level, false, 0});
    ChoiceRowView::Show(row->transform(), offer);
    std::vector<int> pressed;
    ChoiceRowView::Bind(row->transform(), [&](int i) { pressed.push_back(i); });
    for (int k = 0; k < 3; ++k) {
        ASSERT_NE(images[k]->sprite, nullptr);
        Tap(testing::kCentre + kButtonPos[k]);
        ASSERT_EQ(pressed.size(), static_cast<std::size_t>(k + 1));
        ASSERT_EQ(pressed.back(), k);
        // Id 20 gives Model2. A missing key gives -1, and -1 / 10 is 0, so the check would look
        // for Model0 and fail.
        const int id = Store::Get().GetInt(G::GAME_MODEL_ID + std::to_string(k), -1);
        EXPECT_EQ(images[k]->spriteName(), "Model" + std::to_string(id / 10));
    }
    EXPECT_EQ(images[offer.targetSlot]->spriteName(), "Model3");
}

// Only Mint is owned: the target Lemon is the one button showing Lemon, and tapping it reads Lemon back.
TEST_F(ChoiceRowViewTest, TappedTasteButtonReadsBackItsTaste) {
    TasteOffer offer =
        TasteRow::Fill(*gd, {TargetFood::Popsicle, &level, false, 0}, {WaterType::PopsicleWater, 0, 0}, {1});
    ChoiceRowView::Show(row->transform(), offer);
    EXPECT_EQ(Store::Get().GetString(G::GMAE_CUR_TASTE_WATER), "Lemon");
    std::string chosen;
    ChoiceRowView::Bind(row->transform(), [&](int i) {
        chosen = Store::Get().GetString(G::GAME_TASTE_WATER + std::to_string(i));
    });
    for (int k = 0; k < 3; ++k) {
        Tap(testing::kCentre + kButtonPos[k]);
        EXPECT_EQ(chosen, images[k]->spriteName());
        // Both sides must agree, so Lemon sits on the target button and nowhere else; the other
        // two both read Mint.
        EXPECT_EQ(chosen == "Lemon", k == offer.targetSlot) << k;
    }
}

TEST_F(ChoiceRowViewTest, UnfilledRowKeepsItsPictures) {
    images[0]->sprite = Sprite::Create("old", nullptr);
    // No mould has id 99, so the offer comes back unfilled, and Show has to leave both the
    // pictures and the store alone.
    level.modelId = 99;
    LogCapture log;
    ChoiceRowView::Show(row->transform(),
                        ChoiceRows::ModelRow(*gd, {TargetFood::Popsicle, &level, false, 0}));
    EXPECT_EQ(images[0]->spriteName(), "old");
    EXPECT_FALSE(Store::Get().HasKey(G::GAME_MODEL_ID + "0"));
}

}  // namespace
}  // namespace df
