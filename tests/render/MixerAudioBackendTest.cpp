/*
 * Runs the mixer backend on a real SDL_mixer device and checks when its voices live, wait, pause
 * and end. Each fixture test starts voices, lets wall time pass through Run, which also drives
 * Update, and then asks IsAlive or counts paused channels. The run times leave wide margins around
 * clip lengths and delays, because playback follows the clock. The last test opens the backend
 * without a usable driver and expects the silent one instead.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "gfx/MixerAudioBackend.h"

namespace df {
namespace {

// A mono square wave that flips every 20 samples, about 551 Hz at the default rate. The length is
// cut to whole samples: 0.05 s gives 1102.
std::shared_ptr<const AudioClip> Beep(float seconds, int rate = 22050) {
    std::vector<float> s(static_cast<std::size_t>(seconds * static_cast<float>(rate)));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = (i / 20) % 2 ? 0.2f : -0.2f;
    return std::make_shared<AudioClip>("beep", std::move(s), rate, 1);
}

// SDL's dummy driver consumes sound in real time without a sound card, as a real device would.
class MixerAudioBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL reads the variable when audio is opened, so it must be set before Open; the 1
        // overwrites a value already there.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        mixer = MixerAudioBackend::Open();
        ASSERT_NE(mixer, nullptr);
    }
    void TearDown() override {
        mixer.reset();
        // Keeps the dummy driver from leaking into later tests of the same process.
        unsetenv("SDL_AUDIODRIVER");
    }
    // Lets wall time pass while the frame loop would keep calling Update.
    void Run(float seconds) {
        // Steps of 10 ms, so Run(0.4f) makes 40. SDL_Delay may oversleep, so wall time can run
        // ahead of the time passed to Update.
        for (int i = 0; i < static_cast<int>(seconds * 100); ++i) {
            SDL_Delay(10);
            mixer->Update(0.01f);
        }
    }
    std::unique_ptr<MixerAudioBackend> mixer;
};

TEST_F(MixerAudioBackendTest, AClipPlaysToItsEndAndAStoppedOneEndsAtOnce) {
    const VoiceId shortOne = mixer->Start(Beep(0.05f), 1, false, 0);
    const VoiceId longOne = mixer->Start(Beep(5.0f), 1, false, 0);
    EXPECT_NE(shortOne, 0u);
    EXPECT_NE(shortOne, longOne);
    EXPECT_TRUE(mixer->IsAlive(shortOne));
    Run(0.4f);
    EXPECT_FALSE(mixer->IsAlive(shortOne));
    EXPECT_TRUE(mixer->IsAlive(longOne));
    // No Run follows, so the voice must be gone without another Update.
    mixer->Stop(longOne);
    EXPECT_FALSE(mixer->IsAlive(longOne));
}

TEST_F(MixerAudioBackendTest, ADelayedVoiceWaitsAliveAndPauseHoldsIt) {
    const VoiceId later = mixer->Start(Beep(0.05f), 1, false, 0.3f);
    Run(0.15f);
    EXPECT_TRUE(mixer->IsAlive(later));  // still waiting
    mixer->SetPaused(later, true);
    // Half of the 0.3 s delay is left here. Had it kept running, the delay and the 0.05 s clip
    // would both be over within these 0.4 s.
    Run(0.4f);
    EXPECT_TRUE(mixer->IsAlive(later));  // the delay does not run while paused
    mixer->SetPaused(later, false);
    Run(0.6f);
    EXPECT_FALSE(mixer->IsAlive(later));
}

TEST_F(MixerAudioBackendTest, ALoopGoesOnAndManyVoicesAllGetAChannel) {
    const VoiceId loop = mixer->Start(Beep(0.05f), 0.5f, true, 0);
    std::vector<VoiceId> many;
    // With the loop that makes 41 voices, well past SDL_mixer's default of eight channels. The
    // clips outlast the run below, so a dead voice would mean it lost its channel.
    for (int i = 0; i < 40; ++i) many.push_back(mixer->Start(Beep(2.0f), 0.1f, false, 0));
    Run(0.3f);
    EXPECT_TRUE(mixer->IsAlive(loop));
    for (VoiceId v : many) EXPECT_TRUE(mixer->IsAlive(v));
    EXPECT_EQ(mixer->Start(nullptr, 1, false, 0), 0u);
}

// Muting (the window lost the focus) silences every channel and holds a delayed voice; unmuting brings
// back only what the game itself had not paused.
TEST_F(MixerAudioBackendTest, MutingPausesEveryChannelAndKeepsTheGamesOwnPauses) {
    const VoiceId playing = mixer->Start(Beep(3.0f), 1, false, 0);
    const VoiceId pausedByGame = mixer->Start(Beep(3.0f), 1, false, 0);
    const VoiceId later = mixer->Start(Beep(0.05f), 1, false, 0.1f);
    mixer->SetPaused(pausedByGame, true);
    // With -1, Mix_Paused returns the number of paused channels. The delayed voice has no channel
    // yet and is not counted.
    EXPECT_EQ(Mix_Paused(-1), 1);

    mixer->SetMuted(true);
    EXPECT_TRUE(mixer->muted());
    EXPECT_EQ(Mix_Paused(-1), 2);
    Run(0.5f);
    // The 0.1 s delay would be long over. A voice started under mute would either add a paused
    // channel or play out and die, so this count and the IsAlive check belong together.
    EXPECT_EQ(Mix_Paused(-1), 2) << "the delayed voice started while muted";
    EXPECT_TRUE(mixer->IsAlive(later));
    mixer->SetPaused(pausedByGame, false);  // the game resumes it while muted: still silent
    EXPECT_EQ(Mix_Paused(-1), 2);
    // Restores the game's own pause, so that exactly one channel should stay paused after
    // unmuting.
    mixer->SetPaused(pausedByGame, true);

    mixer->SetMuted(false);
    EXPECT_EQ(Mix_Paused(-1), 1);
    EXPECT_TRUE(mixer->IsAlive(playing));
    Run(0.5f);
    EXPECT_FALSE(mixer->IsAlive(later)) << "the delayed voice did not play once unmuted";
}

TEST(MixerAudioBackendFallback, NoDeviceMeansSilenceWithOneLineNotACrash) {
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Must exist before the backend opens, or the fallback's log line is missed.
    LogCapture log;
    auto backend = MixerAudioBackend::OpenOrSilent();
    // Comes before the assertions, since a failed ASSERT leaves the test at once and would keep
    // the bad driver name set.
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_NE(backend, nullptr);
    EXPECT_NE(dynamic_cast<SilentAudioBackend*>(backend.get()), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("silently"));
    const VoiceId v = backend->Start(Beep(0.1f), 1, false, 0);
    EXPECT_TRUE(backend->IsAlive(v));
}

}  // namespace
}  // namespace df
