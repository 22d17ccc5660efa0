// The screens around the levels fill every reference their builders declare: the turntables, the shop
// and the upgrade button, each built from the real content.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/luck/LuckScene.h"
#include "content/shop/ShopScene.h"
#include "content/world/UpgradeTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "game/ui/LuckPanel.h"
#include "game/ui/ShopCanvas.h"
#include "game/world/UpgradeBtnControl.h"
#include "tests/GameContentTest.h"

namespace df {
namespace {

// Adds a fixed screen size and a readable failure list to the shared content fixture, whose engine
// the tests use to load scenes.
class ScreenWiringTest : public testing::GameContentTest {
  protected:
    void SetUp() override {
        // Set before the base SetUp, so that whatever is built there already sees this size.
        Screen::SetSize(750, 1334);
        GameContentTest::SetUp();
    }
    // Puts each name on an indented line of its own; an empty list gives empty text.
    static std::string Listed(const std::vector<std::string>& names) {
        std::string text;
        for (const std::string& name : names) text += "\n  " + name;
        return text;
    }
};

TEST_F(ScreenWiringTest, EachScreenFillsTheReferencesItDeclares) {
    engine->LoadSceneNow("LuckScene");
    auto missing = MissingReferences("LuckScene", LuckPanel::Find(), LuckSceneReferences());
    EXPECT_TRUE(missing.empty()) << Listed(missing);

    engine->LoadSceneNow("ShopScene");
    GameObject* shop = GameObject::Find("ShopCanvas");
    // If the canvas object isn't found, a null component is passed on and comes back as a missing
    // entry, so the test reports it instead of crashing.
    missing = MissingReferences("ShopScene", shop ? shop->GetComponent<ShopCanvas>() : nullptr, ShopSceneReferences());
    EXPECT_TRUE(missing.empty()) << Listed(missing);

    GameObject* button = Instantiate(UpgradeBtnControl::kTemplate);
    // Stops the test here, because the next line calls through the pointer.
    ASSERT_NE(button, nullptr);
    missing = MissingReferences("Prefab/UpgradeBtn", button->GetComponent<UpgradeBtnControl>(), UpgradeButtonReferences());
    EXPECT_TRUE(missing.empty()) << Listed(missing);
}

TEST_F(ScreenWiringTest, AnEmptyReferenceIsNamedWithItsScreen) {
    engine->LoadSceneNow("LuckScene");
    LuckPanel* panel = LuckPanel::Find();
    ASSERT_NE(panel, nullptr);
    // Clears a single reference, so the list must hold exactly that one entry.
    panel->noThanks.reset();
    EXPECT_EQ(MissingReferences("LuckScene", static_cast<const LuckPanel*>(panel), LuckSceneReferences()),
              std::vector<std::string>{"LuckScene: LuckPanel.noThanks"});
    // A bare nullptr carries no component type, so it is named explicitly.
    EXPECT_EQ(MissingReferences<ShopCanvas>("ShopScene", nullptr, ShopSceneReferences()),
              std::vector<std::string>{"ShopScene: the component itself"});
}

}  // namespace
}  // namespace df
