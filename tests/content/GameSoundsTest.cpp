/*
 * Checks the generated sounds through the two ways of getting one: loading by path after
 * GameSounds::RegisterAll, and GameSounds::Make, which builds a clip directly. The fixture
 * registers the clips once for its whole suite and its tests only read them, so they can run in
 * any order. The deferred test clears the resources and registers again, to compare late and
 * background making with direct making. The last test needs no registry: it gives AudioClip small
 * hand-written makers and counts how often they run.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/sounds/GameSounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"

namespace df {
namespace {

// The clips the sound player's slots name, written out here so a name dropped from the generator
// shows up as a failure.
const std::vector<std::string> kNamedClips = {"bgm",
                                              "gentleWaveClip",
                                              "amibienceClip",
                                              "buttonClick",
                                              "closeBox",
                                              "showModel",
                                              "mouldShake",
                                              "freezing1",
                                              "freezing2",
                                              "freezing3",
                                              "squeeze1",
                                              "squeeze2",
                                              "squeeze3",
                                              "squeeze4",
                                              "squeeze5",
                                              "steam1",
                                              "steam2",
                                              "shakeNut",
                                              "stir",
                                              "smallFire1",
                                              "smallFire2",
                                              "openFire",
                                              "cutSnapperBakeSfx",
                                              "eat_popsicle",
                                              "eat_taiyaki",
                                              "victory",
                                              "perfectUISfx",
                                              "upgrade",
                                              "flyCoinSfx",
                                              "shakeMDou",
                                              "shakeCaoMei",
                                              "zhanjiang",
                                              "perfect"};

// Both values are fractions of full scale, where 1 is a sample of 32767. They stay 0 for a clip
// without samples.
struct Level {
    float peak = 0;
    float rms = 0;
};

// Finds the peak and the root mean square in one pass over the samples of all channels together.
Level Measure(const AudioClip& clip) {
    Level level;
    // Summed in double: in a float, the small squares of quiet samples would get lost against the
    // large sum of a long clip.
    double sum = 0;
    for (std::int16_t s : clip.int16Samples()) {
        const float v = static_cast<float>(s) / 32767.0f;
        level.peak = std::max(level.peak, std::fabs(v));
        sum += static_cast<double>(v) * v;
    }
    // An empty clip would divide zero by zero. Skipped, it keeps level 0 and fails the loudness
    // checks as silent.
    if (!clip.int16Samples().empty())
        level.rms = static_cast<float>(std::sqrt(sum / static_cast<double>(clip.int16Samples().size())));
    return level;
}

// Decides which length limits apply to a clip: background loops may be far longer than effects.
bool IsLoop(const std::string& name) {
    const auto& loops = GameSounds::LoopNames();
    return std::find(loops.begin(), loops.end(), name) != loops.end();
}

class GameSoundsTest : public ::testing::Test {
  protected:
    // Runs once before the suite's first test. Clearing first drops what an earlier suite in the
    // same process registered.
    static void SetUpTestSuite() {
        Resources::Clear();
        registered = GameSounds::RegisterAll();
    }
    static void TearDownTestSuite() { Resources::Clear(); }
    // Goes through the registry rather than Make, so the tests see the clip a caller of Resources
    // gets.
    static std::shared_ptr<AudioClip> Clip(const std::string& name) {
        return Resources::Load<AudioClip>(GameSounds::Path(name));
    }
    // The count RegisterAll returned, kept so that a test can compare it with the list of names.
    static inline int registered = 0;
};

TEST_F(GameSoundsTest, EveryNamedClipIsRegisteredByPath) {
    for (const auto& name : kNamedClips) {
        // The folder is spelled out here while Clip asks GameSounds::Path, so a change of the path
        // scheme shows up.
        EXPECT_TRUE(Resources::Exists("Audio/" + name)) << name;
        ASSERT_NE(Clip(name), nullptr) << name;
        EXPECT_EQ(Clip(name)->name(), name);
    }
    // Compared with the generator's own list, not kNamedClips: clips beyond the slots' names are
    // allowed, but each listed name must have been registered.
    EXPECT_EQ(registered, static_cast<int>(GameSounds::Names().size()));
}

// Walks the generator's list, so a clip added there is checked without touching this test.
TEST_F(GameSoundsTest, EveryClipHasASensibleLengthAndIsHeard) {
    for (const auto& name : GameSounds::Names()) {
        auto clip = Clip(name);
        ASSERT_NE(clip, nullptr) << name;
        const float length = clip->length();
        if (IsLoop(name)) {
            EXPECT_GE(length, 1.5f) << name;
            EXPECT_LE(length, 30.0f) << name;
        } else {
            EXPECT_GE(length, 0.03f) << name;
            EXPECT_LE(length, 3.0f) << name;
        }
        const Level level = Measure(*clip);
        // Peak and rms catch different failures. A lone spike of 0.9 in 44100 samples passes the
        // peak check, but its rms is 0.9 / 210, about 0.004, and fails. The upper limit leaves
        // headroom: a sample of 32440 is already too loud.
        EXPECT_GT(level.peak, 0.3f) << name << " is (nearly) silent";
        EXPECT_GT(level.rms, 0.01f) << name << " is (nearly) silent";
        EXPECT_LT(level.peak, 0.99f) << name << " clips";
    }
}

// Makes each clip a second time and compares sample by sample, so any noise in a sound has to be
// repeatable.
TEST_F(GameSoundsTest, ClipsAreTheSameOnEveryRun) {
    for (const auto& name : {"freezing2", "bgm", "shakeNut", "gentleWaveClip"}) {
        auto again = GameSounds::Make(name);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->int16Samples(), Clip(name)->int16Samples()) << name;
    }
}

// Compares each pair within a group once, since j starts after i: 3 pairs for freezing, 10 for
// squeeze and 1 for steam. Clips of different groups are not compared.
TEST_F(GameSoundsTest, AlternativesOfAGroupSoundDifferent) {
    const std::vector<std::vector<std::string>> groups = {
        {"freezing1", "freezing2", "freezing3"},
        {"squeeze1", "squeeze2", "squeeze3", "squeeze4", "squeeze5"},
        {"steam1", "steam2"}};
    for (const auto& group : groups)
        for (std::size_t i = 0; i < group.size(); ++i)
            for (std::size_t j = i + 1; j < group.size(); ++j)
                EXPECT_NE(Clip(group[i])->int16Samples(), Clip(group[j])->int16Samples())
                    << group[i] << " " << group[j];
}

// A repeating clip goes from its last sample straight to its first, and a large step there is
// heard as a click. The limit of 0.05 allows a step of 1638 out of 32767.
TEST_F(GameSoundsTest, LoopsJoinTheirStartWithoutAClick) {
    for (const auto& name : GameSounds::LoopNames()) {
        const auto& s = Clip(name)->int16Samples();
        ASSERT_GT(s.size(), 2u);
        const float jump = std::fabs(static_cast<float>(s.back()) - static_cast<float>(s.front())) / 32767.0f;
        EXPECT_LT(jump, 0.05f) << name;
    }
}

// Adds up the lengths as if the clips were played one after another; a name listed twice counts
// twice.
TEST_F(GameSoundsTest, TheTurntableSequenceLastsAboutTheSpin) {
    const auto names = GameSounds::LuckAudioNames();
    ASSERT_GE(names.size(), 2u);
    float total = 0;
    for (const auto& name : names) {
        ASSERT_NE(Clip(name), nullptr) << name;
        total += Clip(name)->length();
    }
    EXPECT_GT(total, 5.0f);
    EXPECT_LT(total, 7.0f);
}

// An unknown name must give null, not a silent clip, because the other tests take a non-null
// result as proof that the sound exists.
TEST_F(GameSoundsTest, AnUnknownNameMakesNoClip) {
    EXPECT_EQ(GameSounds::Make("notASound"), nullptr);
    EXPECT_EQ(GameSounds::Make(""), nullptr);
}

// Clips are made on first use or by the background worker: either way the samples must be those
// a direct make gives, whatever order they are asked for in.
TEST(GameSoundsDeferred, MadeLaterOrInTheBackgroundTheSamplesAreTheSame) {
    // Drops clips that were already made, so the ones registered next start out unmade.
    Resources::Clear();
    GameSounds::RegisterAll();
    GameSounds::PrepareInBackground();
    const auto& names = GameSounds::Names();
    // Asks in reverse order while the background work may still be running, so a clip whose
    // samples depended on what was made before it would differ.
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        auto deferred = Resources::Load<AudioClip>(GameSounds::Path(*it));
        auto direct = GameSounds::Make(*it);
        ASSERT_NE(deferred, nullptr) << *it;
        ASSERT_NE(direct, nullptr) << *it;
        // The length declared before synthesis is the one synthesis gives.
        EXPECT_EQ(GameSounds::Frames(*it), direct->frames()) << *it;
        EXPECT_EQ(deferred->length(), direct->length()) << *it;
        EXPECT_EQ(deferred->frames(), direct->frames()) << *it;
        EXPECT_EQ(deferred->frequency(), direct->frequency()) << *it;
        EXPECT_EQ(deferred->int16Samples(), direct->int16Samples()) << *it;
        EXPECT_EQ(deferred->floatSamples(), direct->floatSamples()) << *it;
    }
    Resources::Clear();
}

// The maker must not run at construction or for the name, must run once for all later questions,
// and may fail without breaking the clip.
TEST(AudioClipDeferred, MakesOnceOnFirstUseAndAFailedMakeIsSilence) {
    int made = 0;
    AudioClip clip("beep", [&made] {
        ++made;
        return std::make_shared<AudioClip>("beep", std::vector<std::int16_t>{1, 2, 3, 4}, 8000, 2);
    });
    EXPECT_EQ(clip.name(), "beep");
    EXPECT_EQ(made, 0);
    // Four samples in two channels are two frames. No length was declared, so this question needs
    // the clip made.
    EXPECT_EQ(clip.frames(), 2u);
    EXPECT_EQ(clip.channels(), 2);
    EXPECT_EQ(clip.frequency(), 8000);
    // Length counts frames, not samples: 2 / 8000 is 0.00025 seconds.
    EXPECT_FLOAT_EQ(clip.length(), 2.0f / 8000);
    EXPECT_EQ(clip.int16Samples(), (std::vector<std::int16_t>{1, 2, 3, 4}));
    EXPECT_EQ(made, 1);

    // A declared length is answered without making the clip.
    int later = 0;
    // The arguments after the maker declare 4000 frames at 8000 Hz in one channel, which gives the
    // 0.5 seconds expected below.
    AudioClip known("known", [&later] {
        ++later;
        return std::make_shared<AudioClip>("known", std::vector<std::int16_t>(4000), 8000, 1);
    }, 4000, 8000, 1);
    EXPECT_FLOAT_EQ(known.length(), 0.5f);
    EXPECT_EQ(later, 0);
    // Unlike the length, the frame count is taken from the made clip even though it was declared,
    // so the maker runs here.
    EXPECT_EQ(known.frames(), 4000u);
    EXPECT_EQ(later, 1);

    // A maker that returns null leaves a clip that answers with zero frames and zero length, so
    // callers need no check of their own.
    AudioClip broken("broken", [] { return std::shared_ptr<AudioClip>(); });
    EXPECT_EQ(broken.frames(), 0u);
    EXPECT_EQ(broken.length(), 0.0f);
}

}  // namespace
}  // namespace df
