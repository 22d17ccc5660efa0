/*
 * Drives the language widgets inside a running engine: the drop-down, the language buttons and the
 * panel that fills texts, pictures and textures. A choice is stored under G::LANG, the table in L
 * is reset, and the level scene is loaded again unless the button has a reapply callback. That
 * scene is replaced here by a callback that counts loads, and loads are checked after a tick
 * because a request is carried out there. Tests store the language before they build a widget,
 * which takes its first state from it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InterfaceLookup.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DropdownControl.h"
#include "game/data/G.h"
#include "game/data/L.h"
#include "game/data/LanguageSetting.h"
#include "game/data/Scenes.h"
#include "game/data/SetContentByLanguage.h"

namespace df {
namespace {

class LanguageWidgetsTest : public ::testing::Test {
  public:
    void SetUp() override {
        // Taps are aimed at screen positions computed from the layout, so the screen needs a known
        // size.
        Screen::SetSize(750, 1334);
        Store::Install(std::make_unique<MemoryStore>());
        Resources::Clear();
        // "CONTINUE" is left out of the English table on purpose: a lookup returns the key in
        // English and "继续" in Chinese, which tells the two tables apart.
        Resources::AddText("data/languages/en", R"({"LANGUAGE1": "English", "LANGUAGE2": "Chinese"})");
        Resources::AddText(
            "data/languages/cn",
            R"({"LANGUAGE1": "英语", "LANGUAGE2": "中文", "CONTINUE": "继续", "SKIP": "跳过"})");
        L::Reset();
        engine = std::make_unique<Engine>();
        engine->RegisterScene(Scenes::INDEX_SCENE, [this] { ++levelLoads; });
    }
    void TearDown() override {
        engine.reset();
        Resources::Clear();
        L::Reset();
    }

    // The start-screen drop-down as the scene builds it, started.
    Dropdown* MakeLanguageDropdown() {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* go = CreateUIObject("LanguageDropdown", &canvas->transform(), {300, 60});
        go->AddComponent<Image>();
        Dropdown* dropdown = go->AddComponent<Dropdown>();
        go->AddComponent<DropdownControl>()->dropdownItem = dropdown;
        // The control fills the options and selects the stored language when it starts in this
        // tick, so its link to the drop-down has to be set before.
        engine->Tick();
        return dropdown;
    }
    // Press and release each get their own tick, so the interface handles the finger going down
    // before it goes up.
    void Tap(Vec2 p) {
        engine->input().Push({PointerEventKind::TouchDown, p, 0});
        engine->Tick();
        engine->input().Push({PointerEventKind::TouchUp, p, 0});
        engine->Tick();
    }
    // The first tap opens the list and the second hits an entry, which can be looked up only once
    // the list is open. The last tick lets a requested scene load run. A failed ASSERT leaves this
    // helper only, not the calling test.
    void ChooseInList(Dropdown& dropdown, int index) {
        Tap(InterfaceLookup::Centre(*dropdown.gameObject()));
        ASSERT_TRUE(dropdown.IsExpanded());
        Tap(InterfaceLookup::Centre(*dropdown.ItemObject(index)));
        engine->Tick();
    }

    std::unique_ptr<Engine> engine;
    int levelLoads = 0;
};

// One choice in the drop-down. The numbers chosen and shownBefore are list positions, 0 for
// English and 1 for Chinese. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores.
struct ChoiceCase {
    const char* name;
    const char* stored;
    int chosen;
    int shownBefore;
    const char* storedAfter;
    // Level loads expected after the choice: 0 when the chosen language is the stored one, 1 when
    // it differs.
    int reloads;
};

class LanguageChoiceTest : public LanguageWidgetsTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(LanguageChoiceTest, ReloadsOnlyForTheOtherLanguage) {
    const ChoiceCase& c = GetParam();
    Store::Get().SetString(G::LANG, c.stored);
    Dropdown* dropdown = MakeLanguageDropdown();
    EXPECT_EQ(dropdown->value(), c.shownBefore);
    ChooseInList(*dropdown, c.chosen);
    EXPECT_EQ(Store::Get().GetString(G::LANG), c.storedAfter);
    EXPECT_EQ(levelLoads, c.reloads);
}

INSTANTIATE_TEST_SUITE_P(Choices, LanguageChoiceTest,
                         ::testing::Values(ChoiceCase{"EnglishAgain", "en", 0, 0, "en", 0},
                                           ChoiceCase{"ChineseAgain", "cn", 1, 1, "cn", 0},
                                           ChoiceCase{"EnglishToChinese", "en", 1, 0, "cn", 1},
                                           ChoiceCase{"ChineseToEnglish", "cn", 0, 1, "en", 1}),
                         [](const auto& info) { return info.param.name; });

TEST_F(LanguageWidgetsTest, TheActiveLanguageReportedAgainDoesNotReload) {
    // The drop-down sends no event for its own value; the control's guard holds even if one came.
    Store::Get().SetString(G::LANG, "cn");
    Dropdown* dropdown = MakeLanguageDropdown();
    // Calls the handler directly with 1, the position of the stored "cn", to get past the
    // drop-down's own check.
    dropdown->GetComponent<DropdownControl>()->OnLanguageChosen(1);
    engine->Tick();
    EXPECT_EQ(levelLoads, 0);
    EXPECT_EQ(Store::Get().GetString(G::LANG), "cn");
}

TEST_F(LanguageWidgetsTest, DropdownNamesTheLanguagesInTheStoredLanguage) {
    Store::Get().SetString(G::LANG, "cn");
    Dropdown* dropdown = MakeLanguageDropdown();
    ASSERT_EQ(dropdown->options.size(), 2u);
    EXPECT_EQ(dropdown->options[0].text, "英语");
    EXPECT_EQ(dropdown->options[1].text, "中文");
}

TEST_F(LanguageWidgetsTest, UnknownStoredLanguageShowsTheFirstEntry) {
    // "fr" matches neither entry, so the position falls back to 0 and no index outside the list is
    // used.
    Store::Get().SetString(G::LANG, "fr");
    EXPECT_EQ(MakeLanguageDropdown()->value(), 0);
}

TEST_F(LanguageWidgetsTest, LanguageButtonStoresItsLanguageAndRebuildsTheLevel) {
    Store::Get().SetString(G::LANG, "en");
    // Loads the English table before the button is used. Without this lookup, the Chinese text at
    // the end would not prove that the old table was dropped.
    EXPECT_EQ(L::_("CONTINUE"), "CONTINUE");
    LanguageSetting* button = GameObject::Create("LanguageCn")->AddComponent<LanguageSetting>();
    button->languageCode = "cn";
    // The method is found by its string name, so renaming it without its registration still
    // compiles and fails only here.
    ASSERT_TRUE(Methods::Call(*button, "SetLanguage")) << "bound to the click by name";
    engine->Tick();
    EXPECT_EQ(Store::Get().GetString(G::LANG), "cn");
    EXPECT_EQ(levelLoads, 1);
    EXPECT_EQ(L::_("CONTINUE"), "继续") << "the table was reset and reloads in the new language";
}

// The language already shown changes nothing; a scene that keeps its state writes its texts again in
// place of the level scene being loaded.
TEST_F(LanguageWidgetsTest, LanguageButtonOfTheLanguageShownOrInAKeptSceneLoadsNothing) {
    Store::Get().SetString(G::LANG, "en");
    LanguageSetting* english = GameObject::Create("LanguageEn")->AddComponent<LanguageSetting>();
    english->languageCode = "en";
    english->SetLanguage();
    // Gives a wrongly requested load the chance to run; without the tick the count would be 0 in
    // any case.
    engine->Tick();
    EXPECT_EQ(levelLoads, 0);

    LanguageSetting* chinese = GameObject::Create("LanguageCn")->AddComponent<LanguageSetting>();
    chinese->languageCode = "cn";
    int reapplied = 0;
    // Runs in place of the scene load, after the code is stored and the table reset. In the other
    // order the texts would be written from the English table, where "CONTINUE" has no entry.
    chinese->reapply = [&] {
        ++reapplied;
        EXPECT_EQ(L::_("CONTINUE"), "继续") << "the table is the new language's when the texts are written";
    };
    chinese->SetLanguage();
    engine->Tick();
    EXPECT_EQ(reapplied, 1);
    EXPECT_EQ(levelLoads, 0);
    EXPECT_EQ(Store::Get().GetString(G::LANG), "cn");
}

TEST_F(LanguageWidgetsTest, PanelTextsPicturesAndTexturesFollowTheLanguage) {
    Store::Get().SetString(G::LANG, "cn");
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "timescale_perfect_cn";
    // The resource name ends in the stored language code, here "cn"; with another code stored,
    // this sprite would not be the one asked for.
    Resources::Add<Sprite>("UISprites/timescale_perfect_cn", sprite);
    auto texture = std::make_shared<Texture2D>(4, 4);
    Resources::Add<Texture2D>("MaterialTextures/title_good_cn", texture);

    GameObject* panel = GameObject::Create("TapPanel");
    SetContentByLanguage* content = panel->AddComponent<SetContentByLanguage>();
    // Makes a text widget under the panel, links it to the given field and returns it, so the test
    // can read what the panel wrote.
    auto text = [&](Handle<Text>& field, const char* start) {
        Text* t = GameObject::Create("text", &panel->transform())->AddComponent<Text>();
        t->text = start;
        field = t;
        return t;
    };
    Text* next = text(content->nextBtnText, "");
    Text* skip = text(content->vipSkipText, "");
    Text* cancel = text(content->cancelText, "");
    // This field gets the font but keeps its text, so it starts with words that an overwrite would
    // destroy.
    Text* flavor3 = text(content->flavor3Text, "keep me");
    content->perfectImage = GameObject::Create("perfect", &panel->transform())->AddComponent<Image>();
    // The only material that is set. The one for "title_vip_cn" stays null, so the panel has to
    // report it and still finish the others.
    content->title_good_Material = std::make_shared<Material>();

    LogCapture log;
    content->initTextContent("Font/wqy");
    // Most text fields are left unset here; each missing widget must be passed over so that the
    // linked ones still get their texts.
    EXPECT_TRUE(log.Contains("addSeasoningText is not set")) << "a widget missing from the scene is named";
    EXPECT_EQ(next->text, "继续");
    EXPECT_EQ(skip->text, "跳过");
    EXPECT_EQ(cancel->text, "CANCEL") << "missing from the table: the key itself";
    EXPECT_EQ(flavor3->text, "keep me");
    EXPECT_EQ(flavor3->font, "Font/wqy");

    content->initImageContent();
    EXPECT_EQ(content->perfectImage->spriteName(), "timescale_perfect_cn");
    content->initMaterialTexture();
    EXPECT_EQ(content->title_good_Material->mainTexture(), texture);
    EXPECT_TRUE(log.Contains("no material for MaterialTextures/title_vip_cn"));
}

}  // namespace
}  // namespace df
