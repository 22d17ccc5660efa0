/*
 * Checks how the celebration title judges a result, which pictures it shows and how it leaves the
 * screen. A poured amount goes through CreatPictureByValue, which picks a title and, unless the
 * pour is perfect, the digits of a percentage. A timing reading goes through
 * CreatCelebrationValueImage and is judged by the marks set on the GameManager. SetUp registers
 * the sprites, the digit template and the manager before Make builds a title, since the pictures
 * are found by path and language.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/RectTransform.h"
#include "game/data/G.h"
#include "game/level/GameManager.h"
#include "game/ui/CelebrationController.h"
#include "tests/engine/ui/UiTestKit.h"

namespace df {
namespace {

using testing::UiTest;

void AddSprite(const std::string& path) {
    // The path doubles as the sprite's name, so a test can compare spriteName() with the full
    // path.
    Resources::Add<Sprite>(path, Sprite::Create(path, nullptr));
}

class CelebrationControllerTest : public UiTest {
  public:
    void SetUp() override {
        UiTest::SetUp();
        Store::Install(std::make_unique<MemoryStore>());
        // The titles are registered with the suffix _cn only, so this language has to be stored
        // before one is picked.
        Store::Get().SetString(G::LANG, "cn");
        Resources::Clear();
        for (const char* title : {"good", "great", "perfect", "oops"})
            AddSprite(std::string("UISprites/title_") + title + "_cn");
        for (const char* folder : {"good-number/", "great-number/"}) {
            for (int d = 0; d < 10; ++d) AddSprite(std::string("SpritePrefab/") + folder + std::to_string(d));
            AddSprite(std::string("SpritePrefab/") + folder + "percent");
        }
        // The digit objects come from this template, and Digits reads the Image on each, so the
        // component has to be there.
        Resources::RegisterTemplate("SpritePrefab/numberPrefab", [] {
            GameObject* go = CreateUIObject("numberPrefab", nullptr, {40, 60});
            go->AddComponent<Image>();
            return go;
        });
        gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->SetEnabled(false);  // only its timing marks are read
        // Marks one unit apart make a reading easy to place: 1.5 lies between the front good mark
        // and the perfect one, 5 lies beyond the fail mark.
        gm->openMouldFrontGoodValue = 1;
        gm->openMouldPerfectValue = 2;
        gm->openMouldBackGoodValue = 3;
        gm->openMouldFailValue = 4;
        fx = GameObject::Create("perfectFx");
    }
    void TearDown() override {
        UiTest::TearDown();
        Resources::Clear();
    }

    // Builds a new title on each call, but fx is shared by all titles of a test, so its active
    // state carries over from one to the next.
    CelebrationController* Make() {
        GameObject* go = CreateUIObject("CelebrationText", root(), {300, 100});
        GameObject* title = MakeImage("title", &go->transform(), {0, 0}, {300, 100});
        GameObject* numbers = CreateUIObject("NumberParent", &go->transform(), {300, 60});
        auto* c = go->AddComponent<CelebrationController>();
        c->celebrateImg = title->GetComponent<Image>();
        c->NumberParent = numbers;
        c->perfectFx = fx;
        return c;
    }
    // Joins the sprite names in child order with a space after each, the last one included.
    std::string Digits(CelebrationController* c) {
        std::string names;
        for (Transform* child : c->NumberParent->transform().children())
            names += child->gameObject()->GetComponent<Image>()->spriteName() + " ";
        return names;
    }

    GameManager* gm = nullptr;
    GameObject* fx = nullptr;
};

TEST_F(CelebrationControllerTest, PourValuesPickTitleAndDigits) {
    struct Case {
        int value;
        const char* title;
        const char* digits;
    };
    // The digits agree with 185 less the value: 87 gives 98 percent, 95 gives 90 and 100 gives 85.
    // The title drops from great to good somewhere between 87 and 95.
    const Case cases[] = {
        {87, "UISprites/title_great_cn",
         "SpritePrefab/great-number/9 SpritePrefab/great-number/8 SpritePrefab/great-number/percent "},
        {95, "UISprites/title_good_cn",
         "SpritePrefab/good-number/9 SpritePrefab/good-number/0 SpritePrefab/good-number/percent "},
        {100, "UISprites/title_good_cn",
         "SpritePrefab/good-number/8 SpritePrefab/good-number/5 SpritePrefab/good-number/percent "},
    };
    for (const auto& c : cases) {
        CelebrationController* title = Make();
        title->CreatPictureByValue(c.value);
        EXPECT_EQ(title->celebrateImg->spriteName(), c.title) << c.value;
        EXPECT_EQ(Digits(title), c.digits) << c.value;
        EXPECT_TRUE(title->gameObject()->activeSelf());
        engine->RunSeconds(0.6f);  // rise, pause, shrink, then hidden
        EXPECT_FALSE(title->gameObject()->activeSelf()) << c.value;
    }
}

TEST_F(CelebrationControllerTest, ExactPourIsPerfectWithoutDigits) {
    for (int value : {85, 86}) {
        // fx is created active and the previous pass switches it on again; without this line the
        // last check would pass with nothing done.
        fx->SetActive(false);
        CelebrationController* title = Make();
        title->CreatPictureByValue(value);
        EXPECT_EQ(title->shown(), CelebrationType::Perfect);
        EXPECT_EQ(title->celebrateImg->spriteName(), "UISprites/title_perfect_cn");
        EXPECT_EQ(title->NumberParent->transform().childCount(), 0);
        EXPECT_FALSE(title->gameObject()->activeSelf());
        EXPECT_TRUE(fx->activeSelf());
    }
}

TEST_F(CelebrationControllerTest, TaiyakiAtPerfectMarkIsOopsAndLateRepeatIgnored) {
    gm->curTargetFood = TargetFood::SnapperBake;
    CelebrationController* title = Make();
    // 2.0 is exactly the perfect mark, yet this food fails there; 3.0, the back good mark, is what
    // earns it perfect below.
    title->CreatCelebrationValueImage(2.0f);
    EXPECT_EQ(title->shown(), CelebrationType::Fail);
    EXPECT_EQ(title->celebrateImg->spriteName(), "UISprites/title_oops_cn");
    EXPECT_TRUE(title->isFirst);

    // A second, burnt reading on the same title changes nothing.
    title->CreatCelebrationValueImage(5.0f);
    EXPECT_EQ(title->celebrateImg->spriteName(), "UISprites/title_oops_cn");
    // A second reading inside the window is judged again.
    title->CreatCelebrationValueImage(3.0f);
    EXPECT_EQ(title->celebrateImg->spriteName(), "UISprites/title_perfect_cn");
    EXPECT_FALSE(title->gameObject()->activeSelf());
}

TEST_F(CelebrationControllerTest, TimingTitlePopsUpThenShrinks) {
    CelebrationController* title = Make();
    title->CreatCelebrationValueImage(1.5f);
    EXPECT_EQ(title->celebrateImg->spriteName(), "UISprites/title_good_cn");
    // Read before any tick. Neither the start height nor the rise is a fixed number, so the start
    // is checked against a range and the rise is measured from it.
    float startY = title->transform().localPosition().y;
    EXPECT_GE(startY, 150.0f);
    EXPECT_LT(startY, 250.0f);
    EXPECT_EQ(title->transform().localScale().x, 0.0f);
    engine->RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(title->transform().localScale().x, 1.0f);
    float rise = title->transform().localPosition().y - startY;
    EXPECT_GE(rise, 50.0f);
    EXPECT_LT(rise, 100.0f);
    // With the 0.5 s above this makes 1.9 s, by which time the title has shrunk back to nothing.
    engine->RunSeconds(1.4f);
    EXPECT_FLOAT_EQ(title->transform().localScale().x, 0.0f);
    EXPECT_TRUE(title->gameObject()->activeSelf());  // left shrunk, not hidden
}

}  // namespace
}  // namespace df
