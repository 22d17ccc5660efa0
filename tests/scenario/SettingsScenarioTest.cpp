// The services around the levels through the real input path: the language switch of the settings
// window (every text on screen follows, and the choice stays), and the ad rules around the rating prompt.

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/data/G.h"
#include "game/data/L.h"
#include "game/data/Scenes.h"
#include "game/ui/LuckPanel.h"
#include "tests/scenario/ScenarioKit.h"

namespace df::testing {
namespace {

std::map<std::string, std::string> Table(const std::string& code) {
    auto text = Resources::LoadText("data/languages/" + code);
    EXPECT_TRUE(text);
    return text ? ParseStringObject(*text, code, nullptr).value_or(std::map<std::string, std::string>{})
                : std::map<std::string, std::string>{};
}

class SettingsScenario : public ScenarioTest {
  protected:
    // The texts on screen now.
    static std::vector<std::string> VisibleTexts() {
        std::vector<std::string> out;
        for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder())
            for (Text* text : canvas->gameObject()->GetComponentsInChildren<Text>())
                if (!text->text.empty()) out.push_back(text->text);
        return out;
    }
    // Texts on screen that are English where Chinese differs: the table's English text, alone or
    // followed by a number ("LEVEL3").
    static std::vector<std::string> EnglishLeft() {
        static const auto en = Table("en"), cn = Table("cn");
        std::vector<std::string> left;
        for (const std::string& shown : VisibleTexts()) {
            for (const auto& [key, english] : en) {
                const auto chinese = cn.find(key);
                if (english.empty() || chinese == cn.end() || chinese->second == english) continue;
                if (shown.rfind(english, 0) != 0) continue;
                const std::string rest = shown.substr(english.size());
                if (std::all_of(rest.begin(), rest.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
                    left.push_back(shown);
            }
        }
        return left;
    }
};

// The settings window's Chinese button: the level scene is built again in Chinese, no English is left on
// screen, and the choice stays for the next level; the button of the language shown changes nothing.
TEST_F(SettingsScenario, TheLanguageSwitchChangesEveryTextOnScreenAndStays) {
    SessionOptions options;
    options.storeValues = {{G::GAME_LEVEL, 2}};
    Begin(options);
    ASSERT_EQ(PlayScript("until StartOpenMould 10\nclick SettingBtn\nclick SetLanguage_en\nwait 0.3\n"), 0) << failure;
    EXPECT_EQ(GameSession::Phase(), "GamePhase_StartOpenMould") << "English was shown: nothing reloads";
    EXPECT_FALSE(EnglishLeft().empty()) << "the check sees English where it is";
    ASSERT_EQ(PlayScript("click SetLanguage_cn\nuntil StartOpenMould 10\n"), 0) << failure;
    EXPECT_EQ(store().GetString(G::LANG, ""), "cn");
    EXPECT_EQ(EnglishLeft(), std::vector<std::string>{});
    const auto shown = VisibleTexts();
    EXPECT_NE(std::find(shown.begin(), shown.end(), L::_("TAP TO PLAY")), shown.end());
    EXPECT_NE(L::_("TAP TO PLAY"), "TAP TO PLAY");
    // The settings window opened again shows Chinese too, and the next level stays Chinese.
    ASSERT_EQ(PlayScript("click SettingBtn\nwait 0.3\n"), 0) << failure;
    EXPECT_EQ(EnglishLeft(), std::vector<std::string>{});
    session->engine().LoadScene(Scenes::INDEX_SCENE);
    ASSERT_TRUE(RunUntil("GamePhase_StartOpenMould", 10));
    EXPECT_EQ(EnglishLeft(), std::vector<std::string>{});
}

// On the turntables the texts follow at once without leaving the wheels: the spins left are kept.
TEST_F(SettingsScenario, TheTurntablesFollowALanguageChangeInPlace) {
    SessionOptions options;
    options.storeValues = {{G::GAME_LEVEL, 16}};
    Begin(options);
    session->RunSeconds(0.1);
    session->engine().LoadScene(Scenes::LUCK_SCENE);
    session->RunSeconds(1.5);
    ASSERT_FALSE(EnglishLeft().empty());
    LuckPanel* panel = LuckPanel::Find();
    ASSERT_NE(panel, nullptr);
    const int spins = panel->luckNum;
    ASSERT_EQ(PlayScript("click SettingBtn\nclick SetLanguage_cn\nwait 0.2\n"), 0) << failure;
    EXPECT_EQ(session->engine().activeScene(), Scenes::LUCK_SCENE);
    EXPECT_EQ(LuckPanel::Find(), panel);
    EXPECT_EQ(panel->luckNum, spins);
    EXPECT_EQ(EnglishLeft(), std::vector<std::string>{});
    EXPECT_EQ(panel->goBtnSpinText->text, L::_("SPIN"));
}

// Level 5 asks for the rating before moving on: the interstitial of the move comes once, with the press
// that moves, and not over the prompt.
TEST_F(SettingsScenario, NoInterstitialCoversTheRatingPrompt) {
    Begin();
    ASSERT_EQ(Autoplay({.levels = 5, .shopEvery = 0}), AutoPlayer::Status::Done) << failure;
    const auto values = EventValues("um_get_interstitial");
    EXPECT_EQ(std::count(values.begin(), values.end(), "Level_5-plmt_normal_level"), 1)
        << "after level 4, as the first plan says";
    EXPECT_EQ(std::count(values.begin(), values.end(), "Level_6-plmt_normal_level"), 0);
}

}  // namespace
}  // namespace df::testing
