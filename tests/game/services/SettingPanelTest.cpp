/*
 * Exercises the settings window from taps down to the stored values, the sprites, the audio player
 * and the vibration device. SetUp builds the window under a canvas, tests open it with
 * SettingBtnOnClick, and Click finds controls by object name. A switch has to change three things
 * together: the stored number, the sprite, and what can be heard or felt.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ui/SettingPanelTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Methods.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InterfaceLookup.h"
#include "game/data/L.h"
#include "game/services/SettingPanel.h"
#include "tests/game/services/SoundTestKit.h"

namespace df {
namespace {

using testing::SoundTest;
using Names = std::vector<std::string>;

class SettingPanelTest : public SoundTest {
  public:
    void SetUp() override {
        SoundTest::SetUp();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        panel = BuildSettingPanel(canvas->transform(), &texts);
        engine->Tick();
    }

    // A finger tap on the centre of the active interface object with this name.
    void Click(const std::string& name) {
        // A failed ASSERT leaves only this helper, not the calling test, so later checks in that
        // test still run and may fail as a consequence.
        GameObject* target = InterfaceLookup::Find(name);
        ASSERT_TRUE(target) << name;
        ASSERT_TRUE(InterfaceLookup::IsReadyForClick(*target)) << name;
        const Vec2 at = InterfaceLookup::Centre(*target);
        engine->input().Push({PointerEventKind::TouchDown, at, 0});
        engine->Tick();
        engine->input().Push({PointerEventKind::TouchUp, at, 0});
        engine->Tick();
    }
    const std::string& SoundSprite() const { return panel->soundImg->spriteName(); }
    const std::string& ShakeSprite() const { return panel->shakeImg->spriteName(); }
    // Checks the whole parent chain, so an active window under a hidden parent counts as closed.
    bool WindowOpen() const { return panel->SettingPanelObj->activeInHierarchy(); }

    SettingPanel* panel = nullptr;
    SettingPanelTexts texts;
};

TEST_F(SettingPanelTest, OpeningShowsTheStoredSwitches) {
    struct Case {
        int audio, haptic;
        const char *sound, *shake;
    };
    const Case cases[] = {
        {1, 1, "SoundOn", "ShakeOn"},
        {0, 1, "SoundOff", "ShakeOn"},
        {1, 0, "SoundOn", "ShakeOff"},
        {0, 0, "SoundOff", "ShakeOff"},
    };
    ASSERT_FALSE(WindowOpen());
    EXPECT_FALSE(InterfaceLookup::Find("SoundBtnOnClick")) << "the window starts hidden";
    // The store changes while the window is closed, so the sprites must be refreshed at every
    // opening; setting them once at build time would fail from the second case on.
    for (const Case& c : cases) {
        SetSound(c.audio);
        SetHaptic(c.haptic);
        panel->SettingBtnOnClick();
        EXPECT_TRUE(WindowOpen());
        EXPECT_EQ(SoundSprite(), c.sound);
        EXPECT_EQ(ShakeSprite(), c.shake);
        Click("CloseBtnOnClick");
        EXPECT_FALSE(WindowOpen());
    }
}

// Neither key has been written here, so this pins the default: a missing setting reads as on.
TEST_F(SettingPanelTest, AFreshStoreOpensWithBothSwitchesOn) {
    panel->SettingBtnOnClick();
    EXPECT_EQ(SoundSprite(), "SoundOn");
    EXPECT_EQ(ShakeSprite(), "ShakeOn");
}

TEST_F(SettingPanelTest, CaptionsAreInTheStoredLanguage) {
    struct Case {
        const char *language, *sound, *vibration, *ok;
    };
    // The shipped language tables.
    const std::string root = Resources::AssetRoot();
    Resources::SetAssetRoot(DF_SOURCE_DIR "/assets");
    for (const Case& c : {Case{"en", "SOUND", "VIBRATION", "OK"}, Case{"cn", "音效", "震动", "确定"}}) {
        Store::Get().SetString(G::LANG, c.language);
        // Drops the loaded table so that the next build reads the language just stored; without it
        // the second round could still show English.
        L::Reset();
        SettingPanelTexts made;
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        BuildSettingPanel(canvas->transform(), &made);
        // Captions are read through made and not by name, because the panel from SetUp exists as
        // well and uses the same names.
        EXPECT_EQ(made.soundText->text, c.sound);
        EXPECT_EQ(made.shakeText->text, c.vibration);
        EXPECT_EQ(made.okText->text, c.ok);
    }
    // Puts back the shared asset root and drops the Chinese table, so that later tests do not
    // inherit either.
    Resources::SetAssetRoot(root);
    L::Reset();
}

TEST_F(SettingPanelTest, TheSoundSwitchIsStoredAndSilencesThePlayer) {
    AudioManager* audio = StartAudio();
    audio->PlayLoopSfx(audio->bgm, 0.5f);
    panel->SettingBtnOnClick();

    Click("SoundBtnOnClick");
    // The default of -1 tells a key that was never written apart from a stored 0 or 1.
    EXPECT_EQ(Store::Get().GetInt(G::AUDIO, -1), 0);
    EXPECT_EQ(SoundSprite(), "SoundOff");
    EXPECT_EQ(Audible(), Names{}) << "beds and music paused and muted";
    audio->PlaySfx(audio->victory, 0, 1);
    // A sound asked for while muted gets no voice, and it is missing from the audible list further
    // down too, so it is not played late.
    EXPECT_FALSE(VoiceOf("victory"));

    Click("SoundBtnOnClick");
    EXPECT_EQ(Store::Get().GetInt(G::AUDIO, -1), 1);
    EXPECT_EQ(SoundSprite(), "SoundOn");
    EXPECT_EQ(Audible(), (Names{"gentleWaveClip", "amibienceClip", "bgm"}));
    // Unmuting must bring back each voice's own level, such as the 0.5 given to bgm above, and not
    // one common volume.
    EXPECT_FLOAT_EQ(VoiceOf("gentleWaveClip")->volume, 0.1f);
    EXPECT_FLOAT_EQ(VoiceOf("amibienceClip")->volume, 0.8f);
    EXPECT_FLOAT_EQ(VoiceOf("bgm")->volume, 0.5f);
}

// StartAudio is not called, so the switch has to store its value and change its sprite with no
// player to notify. The key is unset and reads as on, which is why the first click stores 0.
TEST_F(SettingPanelTest, TheSoundSwitchWorksWithoutAPlayer) {
    panel->SettingBtnOnClick();
    Click("SoundBtnOnClick");
    EXPECT_EQ(Store::Get().GetInt(G::AUDIO, -1), 0);
    EXPECT_EQ(SoundSprite(), "SoundOff");
}

TEST_F(SettingPanelTest, TheVibrationSwitchIsStoredAndSilencesThePulses) {
    panel->SettingBtnOnClick();
    Click("ShakeBtnOnClick");
    EXPECT_EQ(Store::Get().GetInt(G::Haptic, -1), 0);
    EXPECT_EQ(ShakeSprite(), "ShakeOff");
    Haptics::Feedback(0.5f);
    EXPECT_TRUE(haptics->performed().empty());

    Click("ShakeBtnOnClick");
    EXPECT_EQ(Store::Get().GetInt(G::Haptic, -1), 1);
    EXPECT_EQ(ShakeSprite(), "ShakeOn");
    Haptics::Feedback(0.5f);
    // Exactly one entry means that the pulse silenced earlier was dropped, not queued, and that
    // the switch itself adds none.
    EXPECT_EQ(haptics->performed(), std::vector<HapticLevel>{HapticLevel::Medium});
}

TEST_F(SettingPanelTest, TheSettingsButtonOpensItByName) {
    // The method is looked up by its text name, so renaming it in the class alone would break this
    // call.
    Methods::Call(*panel, "SettingBtnOnClick");
    EXPECT_TRUE(WindowOpen());
    EXPECT_TRUE(InterfaceLookup::Find("SoundBtnOnClick"));
    // Click relies on names to find its target, so two objects sharing a name could send a tap to
    // the wrong one.
    EXPECT_EQ(InterfaceLookup::DuplicateNames(), Names{});
}

}  // namespace
}  // namespace df
