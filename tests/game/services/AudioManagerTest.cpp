/*
 * Sends requests to AudioManager and reads back the voices they leave in the fixture's silent
 * output: which clips sound, are paused or wait for a delay, and how loud they are. SetSound
 * changes the stored setting that the player consults, and StartAudio brings up a player with its
 * two looping beds, which is why those two names keep turning up in the expected lists. Audible
 * leaves out paused voices, while VoiceOf still finds them. The last two tests follow the
 * turntable sequence through time and check the loading of the clips without the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/sounds/GameSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "game/services/AudioManager.h"
#include "tests/game/services/SoundTestKit.h"

namespace df {
namespace {

using testing::SoundTest;
using Names = std::vector<std::string>;

class AudioManagerTest : public SoundTest {};

TEST_F(AudioManagerTest, StartPlaysBothBedsUnlessSoundIsOff) {
    struct Case {
        int audio;
        bool audible;
    };
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.audio);
        // The setting has to be in place before the player starts, so each case begins with a
        // fresh fixture.
        TearDown();
        SetUp();
        SetSound(c.audio);
        AudioManager* audio = StartAudio();
        ASSERT_TRUE(audio);
        for (const char* bed : {"gentleWaveClip", "amibienceClip"}) {
            const auto* voice = VoiceOf(bed);
            ASSERT_TRUE(voice) << bed;
            EXPECT_TRUE(voice->loop);
            // With sound off the beds still have voices, paused and at volume 0, so a test has to
            // look at the voice's state and not just at whether it exists.
            EXPECT_EQ(voice->paused, !c.audible);
            EXPECT_FLOAT_EQ(voice->volume, c.audible ? 0.5f : 0.0f);
        }
    }
}

TEST_F(AudioManagerTest, ChannelsAreTheSourcesInOrder) {
    AudioManager* audio = StartAudio();
    const auto sources = audio->gameObject()->GetComponents<AudioSource>();
    ASSERT_EQ(sources.size(), 4u);
    ASSERT_EQ(audio->ass.size(), 4u);
    // The player takes its channels by position among the AudioSources of its object: loop,
    // one-shots, wave, ambience. Adding the sources in another order would swap their roles.
    EXPECT_EQ(audio->srcLoopSfx.get(), sources[0]);
    EXPECT_EQ(audio->srcSfx.get(), sources[1]);
    EXPECT_EQ(audio->gentleWave.get(), sources[2]);
    EXPECT_EQ(audio->amibience.get(), sources[3]);
    EXPECT_EQ(audio->gentleWave->clip(), audio->gentleWaveClip);
    EXPECT_EQ(audio->amibience->clip(), audio->amibienceClip);
}

TEST_F(AudioManagerTest, SecondPlayerDestroysItsOwnObjectAndTheFirstSurvivesSceneLoads) {
    engine->RegisterScene("IndexScene", [] { GameObject::Create("Level"); });
    AudioManager* first = StartAudio();
    // Handles turn false once their object is destroyed, so they can still be asked after the
    // ticks below, where a raw pointer could dangle.
    const Handle<AudioManager> firstHandle(first);

    engine->BeginBuild();
    GameObject* copy = GameObject::Create("AudioManager");
    // The copy gets the same four sources and clips as a working player, so it could start a
    // second pair of beds if it were not destroyed.
    for (int i = 0; i < 4; ++i) copy->AddComponent<AudioSource>();
    copy->AddComponent<AudioManager>()->LoadClips();
    engine->EndBuild();
    const Handle<GameObject> copyHandle(copy);
    engine->Tick();

    EXPECT_FALSE(copyHandle);
    EXPECT_EQ(AudioManager::instance.get(), first);
    EXPECT_EQ(VoicesOf("gentleWaveClip").size(), 1u) << "only the first player starts the beds";
    EXPECT_EQ(AudioManager::Create(), first);

    engine->LoadScene("IndexScene");
    engine->Tick();
    engine->Tick();
    EXPECT_TRUE(firstHandle);
    EXPECT_TRUE(GameObject::Find("Level"));
    EXPECT_TRUE(VoiceOf("amibienceClip"));
}

TEST_F(AudioManagerTest, EveryRequestChecksTheSoundSetting) {
    struct Request {
        const char* name;
        void (*play)(AudioManager&);
        // The beginning of the clip's name, not the whole: a group picks one of several clips, so
        // "steam" has to match both steam1 and steam2.
        const char* clip;
    };
    const Request requests[] = {
        {"PlaySfx", [](AudioManager& a) { a.PlaySfx(a.victory, 0, 1); }, "victory"},
        {"PlaySfx delayed", [](AudioManager& a) { a.PlaySfx(a.closeBox, 0.2f, 1); }, "closeBox"},
        {"ButtonClickAudio", [](AudioManager& a) { a.ButtonClickAudio(); }, "buttonClick"},
        {"PlaySfx group", [](AudioManager& a) { a.PlaySfx(AudioEffectGroup::Steam, 0, 1); }, "steam"},
        {"PlayLoopSfx", [](AudioManager& a) { a.PlayLoopSfx(a.smallFire2, 1); }, "smallFire2"},
    };
    for (const Request& r : requests) {
        for (int on : {1, 0}) {
            SCOPED_TRACE(std::string(r.name) + (on ? " on" : " off"));
            TearDown();
            SetUp();
            AudioManager* audio = StartAudio();
            // The setting changes after the player has started, so a player that read it just once
            // at the start would fail the cases with sound off.
            SetSound(on);
            r.play(*audio);
            // Long enough for the delayed request, which waits 0.2 s, to be heard.
            engine->RunSeconds(0.3f);
            bool heard = false;
            // Searching backwards from position 0 can only match at the start of the name, so this
            // is a prefix test.
            for (const auto& name : Audible()) heard |= name.rfind(r.clip, 0) == 0;
            EXPECT_EQ(heard, on == 1);
        }
    }
}

TEST_F(AudioManagerTest, OneShotsOverlapAndADelayedPlayReplacesTheChannel) {
    AudioManager* audio = StartAudio();
    audio->PlaySfx(audio->squeeze1, 0, 1);
    audio->PlaySfx(audio->squeeze2, 0, 0.6f);
    EXPECT_EQ(Audible(), (Names{"gentleWaveClip", "amibienceClip", "squeeze1", "squeeze2"}));
    // The channel volume is shared: the second request sets it for both shots.
    EXPECT_FLOAT_EQ(VoiceOf("squeeze1")->volume, 0.6f);

    // A delayed play uses the channel's one clip slot, so the request for 0.4 s takes the place of
    // the one still waiting at 0.3 s. One-shots have voices of their own and are not touched.
    audio->PlaySfx(audio->upgrade, 0.3f, 1);
    audio->PlaySfx(audio->victory, 0.4f, 1);
    EXPECT_FALSE(VoiceOf("upgrade")) << "a delayed play replaces the last one";
    ASSERT_TRUE(VoiceOf("victory"));
    EXPECT_NEAR(VoiceOf("victory")->delay, 0.4, 1e-6);
    EXPECT_TRUE(VoiceOf("squeeze1")) << "one-shots go on";
}

TEST_F(AudioManagerTest, StopSfxEndsTheOneShotsToo) {
    AudioManager* audio = StartAudio();
    audio->PlaySfx(audio->shakeNut, 0, 1);
    audio->PlaySfx(audio->freezing1, 0, 1);
    audio->PlaySfx(audio->smallFire1, 0.5f, 1);
    audio->PlayLoopSfx(audio->smallFire2, 1);
    // The clip passed in does not limit what is stopped: the other one-shot and the play still
    // waiting for its 0.5 s end as well.
    audio->StopSfx(audio->shakeNut);
    EXPECT_FALSE(VoiceOf("shakeNut"));
    EXPECT_FALSE(VoiceOf("freezing1"));
    EXPECT_FALSE(VoiceOf("smallFire1"));
    EXPECT_TRUE(VoiceOf("smallFire2")) << "the loop channel is separate";

    audio->StopLoopSfx(audio->smallFire2);
    EXPECT_FALSE(VoiceOf("smallFire2"));
    // Stopping ends the voice but leaves the clip on the channel.
    EXPECT_EQ(audio->srcLoopSfx->clip(), audio->smallFire2);
}

TEST_F(AudioManagerTest, StopAudioPausesAndMutesAndResumeRestartsWithMusic) {
    AudioManager* audio = StartAudio();
    audio->PlayLoopSfx(audio->smallFire2, 1);
    // Lets the beds move away from position 0, so that the check below can tell a pause from a
    // restart.
    engine->RunSeconds(1.0f);

    audio->StopAudio(true);
    EXPECT_EQ(Audible(), Names{});
    for (const char* clip : {"gentleWaveClip", "amibienceClip", "smallFire2"}) {
        ASSERT_TRUE(VoiceOf(clip)) << clip;
        EXPECT_TRUE(VoiceOf(clip)->paused) << clip;
    }
    EXPECT_FLOAT_EQ(VoiceOf("gentleWaveClip")->volume, 0.0f);
    EXPECT_FLOAT_EQ(VoiceOf("amibienceClip")->volume, 0.0f);
    // Paused sound stays where it was, even while time goes on.
    const double at = VoiceOf("gentleWaveClip")->position;
    engine->RunSeconds(1.0f);
    EXPECT_DOUBLE_EQ(VoiceOf("gentleWaveClip")->position, at);

    audio->StopAudio(false);
    EXPECT_EQ(Audible(), (Names{"gentleWaveClip", "amibienceClip", "bgm"}));
    // Resuming sets fixed levels, 0.1 for the wave and 0.8 for the ambience; it does not bring
    // back the 0.5 both had at the start.
    EXPECT_FLOAT_EQ(VoiceOf("gentleWaveClip")->volume, 0.1f);
    EXPECT_FLOAT_EQ(VoiceOf("amibienceClip")->volume, 0.8f);
    EXPECT_FLOAT_EQ(VoiceOf("bgm")->volume, 0.5f);
    EXPECT_TRUE(VoiceOf("bgm")->loop);
    EXPECT_FALSE(VoiceOf("smallFire2")) << "the music takes the loop channel";
}

TEST_F(AudioManagerTest, ResumingAfterAnAdKeepsSwitchedOffSoundSilent) {
    SetSound(0);
    AudioManager* audio = StartAudio();
    audio->StopAudio(true);
    // Resuming checks the setting too: it must start neither the beds nor the music when the
    // player has switched sound off.
    audio->StopAudio(false);
    EXPECT_EQ(Audible(), Names{});
}

TEST_F(AudioManagerTest, LevelStartWithSoundOffLeavesTheBedsPaused) {
    AudioManager* audio = StartAudio();
    SetSound(0);
    // The beds were already sounding here, so with sound off this call has to pause them, not
    // merely refuse to start them. The same call with sound on sets them going again.
    audio->PlayLoopSfx_gentleWave(audio->gentleWaveClip, audio->amibienceClip, 0.5f);
    EXPECT_EQ(Audible(), Names{});
    ASSERT_TRUE(VoiceOf("gentleWaveClip"));
    EXPECT_TRUE(VoiceOf("gentleWaveClip")->paused);

    SetSound(1);
    audio->PlayLoopSfx_gentleWave(audio->gentleWaveClip, audio->amibienceClip, 0.5f);
    EXPECT_EQ(Audible(), (Names{"gentleWaveClip", "amibienceClip"}));
    EXPECT_FLOAT_EQ(VoiceOf("amibienceClip")->volume, 0.5f);
}

TEST_F(AudioManagerTest, GroupsPickEachOfTheirClipsAndNothingElse) {
    struct Case {
        AudioEffectGroup group;
        std::set<std::string> clips;
    };
    const Case cases[] = {
        {AudioEffectGroup::Freezing, {"freezing1", "freezing2", "freezing3"}},
        {AudioEffectGroup::Squeeze, {"squeeze1", "squeeze2", "squeeze3", "squeeze4", "squeeze5"}},
        {AudioEffectGroup::Steam, {"steam1", "steam2"}},
    };
    AudioManager* audio = StartAudio();
    // A fixed seed makes the picks the same in each run. With even picks, 200 draws miss one of
    // five clips with a chance of about 5 × 0.8^200, practically none.
    Random::Seed(7);
    for (const Case& c : cases) {
        std::set<std::string> picked;
        for (int i = 0; i < 200; ++i) {
            audio->PlaySfx(c.group, 0, 1);
            // The newest voice is the last in the list, so it is the one just requested. Stopping
            // the channel after each pick keeps old shots from piling up.
            picked.insert(silent->voices().back().clip->name());
            audio->StopSfx(nullptr);
        }
        EXPECT_EQ(picked, c.clips);
    }
}

TEST_F(AudioManagerTest, AGroupWithoutClipsSaysSo) {
    AudioManager* audio = StartAudio();
    audio->steam1 = nullptr;
    audio->steam2 = nullptr;
    LogCapture log;
    audio->PlaySfx(AudioEffectGroup::Steam, 0, 1);
    // The message says that the current type has no audio file. The request then starts nothing,
    // and the beds go on.
    EXPECT_TRUE(log.Contains("当前类型没有音频文件，请检查"));
    EXPECT_EQ(Audible(), (Names{"gentleWaveClip", "amibienceClip"}));

    audio->steam2 = Resources::Load<AudioClip>("Audio/steam2");
    for (int i = 0; i < 5; ++i) audio->PlaySfx(AudioEffectGroup::Steam, 0, 1);
    // Five picks give five voices of steam2: the empty steam1 is left out of the draw and does not
    // use up a request.
    EXPECT_EQ(VoicesOf("steam2").size(), 5u) << "a group picks among the clips it has";
}

TEST_F(AudioManagerTest, SourcesAreFoundByTheirObjectName) {
    AudioManager* audio = StartAudio();
    auto addSource = [](const char* name, const char* clipName, bool active) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<AudioSource>()->SetClip(
            Resources::Load<AudioClip>(std::string("Audio/") + clipName));
        go->SetActive(active);
    };
    addSource("Fire", "openFire", true);
    addSource("Fire", "smallFire1", true);
    addSource("Fire", "smallFire2", false);
    const std::size_t voices = silent->voices().size();

    ASSERT_TRUE(audio->PlaySfxByName("Fire", 1));
    // Of the three objects with this name the last active one is returned: openFire was added
    // earlier, and smallFire2 sits on an inactive object.
    EXPECT_EQ(audio->PlaySfxByName("Fire", 1)->name(), "smallFire1");
    EXPECT_FALSE(audio->PlaySfxByName("Water", 1));
    EXPECT_EQ(silent->voices().size(), voices) << "it plays nothing";
}

// One run of the turntable sequence: the sound setting to store, and whether its clips should then
// be heard.
struct LuckCase {
    int audio;
    bool heard;
};

class LuckAudioTest : public SoundTest, public ::testing::WithParamInterface<LuckCase> {};

TEST_P(LuckAudioTest, TheSpinPlaysItsClipsInTurn) {
    SetSound(GetParam().audio);
    AudioManager* audio = StartAudio();
    // The times checked below are matched with luckAudios by index, so the two lists must have the
    // same length.
    ASSERT_EQ(audio->luckAudios.size(), GameSounds::LuckAudioNames().size());

    Names started;
    std::set<VoiceId> seen;
    std::vector<float> times;
    // Notes each voice of the sequence once, with the time at which it first appears. A voice
    // lasts many ticks, but inserting its id succeeds only the first time.
    auto record = [&] {
        for (const auto& v : silent->voices())
            if (v.clip->name().rfind("luckAudios/", 0) == 0 && seen.insert(v.id).second) {
                started.push_back(v.clip->name());
                times.push_back(static_cast<float>(engine->scaledTime()));
            }
    };
    const float t0 = static_cast<float>(engine->scaledTime());
    RoutineHandle spin = StartCoroutine(audio, audio->PlayLuckAudio());
    // The first clip starts inside StartCoroutine, before a tick has run, so it is recorded here
    // at t0.
    record();
    float total = 0;
    for (const auto& clip : audio->luckAudios) total += clip->length();
    // Runs for the length of the whole sequence plus half a second, at 60 ticks per second. The
    // extra time covers clips whose end falls between two frames.
    for (int i = 0; i < static_cast<int>((total + 0.5f) * 60); ++i) {
        engine->Tick();
        record();
    }
    // The handle turns false when the routine has ended, which must happen with sound off as well.
    EXPECT_FALSE(spin);

    if (!GetParam().heard) {
        EXPECT_EQ(started, Names{});
        return;
    }
    EXPECT_EQ(started, GameSounds::LuckAudioNames());
    float expected = t0;
    for (std::size_t i = 0; i < times.size(); ++i) {
        // The expected time adds up exact clip lengths, so the margin of two frames holds for the
        // whole sequence: waits that each ran a frame late would soon exceed it.
        EXPECT_NEAR(times[i], expected, 2.0f / 60) << started[i];
        expected += audio->luckAudios[i]->length();
    }
}

INSTANTIATE_TEST_SUITE_P(Sound, LuckAudioTest, ::testing::Values(LuckCase{1, true}, LuckCase{0, false}));

TEST(AudioManagerClips, TheGameSoundsFillEveryClip) {
    // Resources outlive a single test, so clips registered by an earlier one are cleared first.
    Resources::Clear();
    Engine engine;
    GameSounds::RegisterAll();
    GameObject* go = GameObject::Create("AudioManager");
    AudioManager* audio = go->AddComponent<AudioManager>();
    // LoadClips returns the names it could not find, so an empty list means that each clip was
    // there.
    EXPECT_EQ(audio->LoadClips(), Names{});
    EXPECT_EQ(audio->luckAudios.size(), GameSounds::LuckAudioNames().size());
    EXPECT_EQ(audio->perfectUISfx->name(), "perfectUISfx");

    Resources::Clear();
    LogCapture log;
    // Loading again with nothing registered must also drop the clips found the first time; bgm and
    // luckAudios are checked for that below.
    const Names missing = audio->LoadClips();
    // Every named clip, and the turntable sequence once.
    EXPECT_EQ(missing.size(), GameSounds::Names().size() - GameSounds::LuckAudioNames().size() + 1);
    // The sequence is reported missing by the name of its first entry.
    EXPECT_NE(std::find(missing.begin(), missing.end(), "luckAudios/0"), missing.end());
    EXPECT_FALSE(audio->bgm);
    EXPECT_TRUE(audio->luckAudios.empty());
    EXPECT_TRUE(log.Contains("bgm"));
}

}  // namespace
}  // namespace df
