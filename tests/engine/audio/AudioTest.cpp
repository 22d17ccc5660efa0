/*
 * Checks how audio sources turn play, stop, pause and volume calls into voices, on a backend that
 * makes no sound and lets its voices be read. Sources start voices on the installed backend,
 * Advance moves its clock in steps of 1/60 s, and the tests then read clip, volume, delay and
 * position from voices(). Voices stand in the order they were started, which the tests rely on
 * when they pick one by index. Only the component test drives time through an engine instead of
 * Advance.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/FrameServices.h"

namespace df {
namespace {

// One channel at 1000 samples a second by default, so 0.5 s becomes 500 samples.
std::shared_ptr<const AudioClip> Tone(const char* name, float seconds, int rate = 1000) {
    return std::make_shared<AudioClip>(
        name, std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.25f), rate, 1);
}

// Every test plays on a fresh silent backend it can inspect.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<SilentAudioBackend>();
        // The raw pointer has to be taken before the move empties the unique_ptr; from then on
        // AudioBackend owns the object.
        silent = backend.get();
        AudioBackend::Install(std::move(backend));
    }
    void TearDown() override { AudioBackend::Install(nullptr); }
    void Advance(float seconds) {
        // Adding 0.5 rounds to the nearest whole number of frames: 0.4 s gives 24 steps, even if
        // the float product falls just short of 24.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) silent->Update(1.0f / 60);
    }
    std::vector<std::string> Playing() const {
        std::vector<std::string> names;
        for (const auto& v : silent->voices()) names.push_back(v.clip->name());
        return names;
    }
    using Names = std::vector<std::string>;

    SilentAudioBackend* silent = nullptr;
};

// samples counts all channels together: 88200 samples in 2 channels are 44100 frames, which at
// 22050 a second last 2 s.
struct LengthCase {
    std::size_t samples;
    int rate;
    int channels;
    float seconds;
};

TEST_F(AudioTest, ClipLengthIsFramesOverRate) {
    const LengthCase cases[] = {
        {44100, 44100, 1, 1.0f},
        {88200, 22050, 2, 2.0f},
        {11025, 22050, 1, 0.5f},
        {0, 44100, 2, 0.0f},
    };
    for (const auto& c : cases) {
        AudioClip f("f", std::vector<float>(c.samples), c.rate, c.channels);
        AudioClip i("i", std::vector<std::int16_t>(c.samples), c.rate, c.channels);
        EXPECT_FLOAT_EQ(f.length(), c.seconds);
        EXPECT_FLOAT_EQ(i.length(), c.seconds);
        EXPECT_FALSE(i.isFloat());
    }
}

TEST_F(AudioTest, AClipWithoutARateIsReportedAndSilent) {
    LogCapture log;
    AudioClip clip("squeeze1", std::vector<float>(100), 0, 1);
    EXPECT_EQ(clip.length(), 0.0f);
    EXPECT_TRUE(log.Contains("squeeze1"));
}

TEST_F(AudioTest, StopEndsTheSourcesOneShotsToo) {
    AudioSource source, other;
    source.SetClip(Tone("stir", 5));
    source.Play();
    source.PlayOneShot(Tone("shakeNut", 3));
    source.PlayOneShot(Tone("smallFire1", 3));
    other.PlayOneShot(Tone("buttonClick", 3));
    EXPECT_EQ(Playing(), (Names{"stir", "shakeNut", "smallFire1", "buttonClick"}));
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(Playing(), Names{"buttonClick"}) << "another source's shot goes on";
}

TEST_F(AudioTest, OneShotsOverlapAndEndByThemselves) {
    AudioSource source;
    source.SetVolume(0.5f);
    // A shot's volume is the source's times its own: 0.5 * 0.5 = 0.25 here, 0.5 * 1 for the next.
    source.PlayOneShot(Tone("squeeze1", 0.5f), 0.5f);
    Advance(0.25f);
    source.PlayOneShot(Tone("squeeze2", 0.5f));
    ASSERT_EQ(silent->voices().size(), 2u);
    EXPECT_FLOAT_EQ(silent->voices()[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(silent->voices()[1].volume, 0.5f);
    Advance(0.25f);
    EXPECT_EQ(Playing(), Names{"squeeze2"});
    EXPECT_TRUE(source.isPlaying());
    Advance(0.25f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, PlayDelayedReplacesTheCurrentSoundButNotTheOneShots) {
    AudioSource source;
    source.SetClip(Tone("freezing1", 3));
    source.Play();
    source.PlayOneShot(Tone("buttonClick", 3));
    source.SetClip(Tone("freezing2", 1));
    source.PlayDelayed(0.5f);
    EXPECT_EQ(Playing(), (Names{"buttonClick", "freezing2"})) << "freezing1 stops at once";
    EXPECT_TRUE(source.isPlaying()) << "a delayed start counts as playing";

    // 0.4 s of the 0.5 s delay pass, leaving 0.1. The next 0.2 s use up that rest and play 0.1 s
    // of the clip, so time left over from the delay is not lost.
    Advance(0.4f);
    EXPECT_NEAR(silent->voices()[1].delay, 0.1, 1e-4);
    EXPECT_EQ(silent->voices()[1].position, 0.0);
    Advance(0.2f);
    EXPECT_NEAR(silent->voices()[1].position, 0.1, 1e-4);

    source.PlayDelayed(1.0f);
    EXPECT_EQ(Playing(), (Names{"buttonClick", "freezing2"}));
    EXPECT_NEAR(silent->voices()[1].delay, 1.0, 1e-6) << "the new start replaced the one that was playing";
}

TEST_F(AudioTest, ALoopingClipKeepsPlayingAndAPlainOneEnds) {
    AudioSource wave, once;
    wave.SetClip(Tone("gentleWave", 1));
    wave.SetLoop(true);
    wave.Play();
    once.SetClip(Tone("victory", 1));
    once.Play();
    // The looping clip wraps twice in 2.5 s and stands at 0.5; the plain voice is gone, so the
    // loop is at index 0.
    Advance(2.5f);
    EXPECT_TRUE(wave.isPlaying());
    EXPECT_FALSE(once.isPlaying());
    ASSERT_EQ(silent->voices().size(), 1u);
    EXPECT_NEAR(silent->voices()[0].position, 0.5, 1e-3);
}

TEST_F(AudioTest, PauseHoldsEverySoundOfTheSourceUntilUnPause) {
    AudioSource source;
    source.SetClip(Tone("bgm", 1));
    source.Play();
    source.PlayOneShot(Tone("upgrade", 1));
    Advance(0.3f);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    // A shot started on a paused source is held as well: it lasts 0.1 s, yet is still there 5 s
    // later and ends only after UnPause.
    source.PlayOneShot(Tone("flyCoinSfx", 0.1f));
    Advance(5);
    EXPECT_EQ(Playing(), (Names{"bgm", "upgrade", "flyCoinSfx"})) << "nothing ends while paused";
    EXPECT_NEAR(silent->voices()[0].position, 0.3, 1e-3);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    Advance(0.2f);
    EXPECT_EQ(Playing(), (Names{"bgm", "upgrade"}));
    Advance(0.5f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, VolumeAppliesAtOnceToWhatIsPlaying) {
    AudioSource source;
    source.SetClip(Tone("amibience", 5));
    source.Play();
    source.PlayOneShot(Tone("steam1", 5), 0.5f);
    source.SetVolume(0.8f);
    EXPECT_FLOAT_EQ(silent->voices()[0].volume, 0.8f);
    EXPECT_FLOAT_EQ(silent->voices()[1].volume, 0.4f);
    // Volumes above 1 are cut to 1.
    source.SetVolume(3);
    EXPECT_EQ(source.volume(), 1.0f);
}

TEST_F(AudioTest, AsAComponentItStopsWhenItsObjectIsHiddenAndIgnoresTimeScale) {
    Engine engine;
    AttachFrameServices(engine);
    GameObject* player = GameObject::Create("AudioManager");
    auto* loopSfx = player->AddComponent<AudioSource>();
    auto* sfx = player->AddComponent<AudioSource>();
    loopSfx->SetClip(Tone("bgm", 3));
    loopSfx->Play();
    sfx->PlayOneShot(Tone("buttonClick", 2));

    engine.SetTimeScale(0);  // an ad is on screen: sound still runs
    // 60 ticks are one second, so bgm must stand at 1.0 although the time scale is 0, and the 2 s
    // click has not ended yet.
    engine.RunTicks(60);
    ASSERT_EQ(silent->voices().size(), 2u);
    EXPECT_NEAR(silent->voices()[0].position, 1.0, 1e-3);

    player->SetActive(false);
    EXPECT_TRUE(silent->voices().empty());
    EXPECT_EQ(player->GetComponents<AudioSource>().size(), 2u);
}

}  // namespace
}  // namespace df
