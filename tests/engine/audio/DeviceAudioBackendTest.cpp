#include <map>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/DeviceAudioBackend.h"

namespace df {
namespace {

std::shared_ptr<const AudioClip> Tone(const char* name, float seconds) {
    return std::make_shared<AudioClip>(
        name, std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.25f), 1000, 1);
}

// A device that only records what it is asked, with a hand to end an output as a clip running out would.
class RecordingDevice : public DeviceAudioBackend {
  public:
    ~RecordingDevice() override { ReleaseAll(); }

    struct Output {
        float volume = 0;
        bool paused = false;
        bool playing = true;
    };
    std::map<unsigned, Output> outputs;  // the live ones
    std::set<Sound> sounds;              // the made ones not yet freed
    int soundsMade = 0;

    void RunOut(unsigned output) { outputs.at(output).playing = false; }
    std::vector<unsigned> Live() const {
        std::vector<unsigned> live;
        for (const auto& [output, o] : outputs) live.push_back(output);
        return live;
    }

  private:
    Sound MakeSound(const AudioClip& clip) override {
        if (clip.frames() == 0) return 0;
        sounds.insert(static_cast<Sound>(++soundsMade));
        return static_cast<Sound>(soundsMade);
    }
    void FreeSound(Sound sound) override { EXPECT_EQ(sounds.erase(sound), 1u) << "freed twice"; }
    bool Begin(VoiceId, Voice& v) override {
        EXPECT_EQ(sounds.count(v.sound), 1u) << "played a freed sound";
        v.output = nextOutput_++;
        outputs[*v.output] = Output{v.volume};
        return true;
    }
    bool Playing(VoiceId, const Voice& v) const override { return outputs.at(*v.output).playing; }
    void Pause(const Voice& v, bool paused) override { outputs.at(*v.output).paused = paused; }
    void ApplyVolume(const Voice& v) override { outputs.at(*v.output).volume = v.volume; }
    void Release(VoiceId, Voice& v) override { EXPECT_EQ(outputs.erase(*v.output), 1u) << "released twice"; }

    unsigned nextOutput_ = 1;
};

// Every output is given back once, whether its clip ran out or the game stopped it, and a clip is made
// playable once for all its voices and freed only when it is gone and nothing plays it.
TEST(DeviceAudioBackendTest, OutputsAndSoundsAreGivenBackOnceWhenDone) {
    RecordingDevice device;
    auto clip = Tone("a", 1);
    const VoiceId first = device.Start(clip, 1, false, 0);
    const VoiceId second = device.Start(clip, 1, false, 0);
    const VoiceId later = device.Start(clip, 1, false, 0.5f);
    EXPECT_EQ(device.soundsMade, 1);
    EXPECT_EQ(device.Live(), (std::vector<unsigned>{1, 2}));
    EXPECT_TRUE(device.IsAlive(later));
    EXPECT_NE(device.Start(Tone("empty", 0), 1, false, 0), 0u);
    EXPECT_EQ(device.Live().size(), 2u) << "a clip with nothing to play took an output";

    device.RunOut(1);
    EXPECT_FALSE(device.IsAlive(first));
    device.Update(0.1f);
    EXPECT_EQ(device.Live(), (std::vector<unsigned>{2}));
    device.Stop(second);
    EXPECT_TRUE(device.Live().empty());
    device.Stop(second);  // stopping again touches nothing

    clip.reset();
    device.Update(0.5f);
    EXPECT_EQ(device.Live(), (std::vector<unsigned>{3})) << "the delayed voice did not start";
    EXPECT_EQ(device.sounds.size(), 1u) << "the sound was freed under a voice playing it";
    device.RunOut(3);
    device.Update(0.1f);
    EXPECT_FALSE(device.IsAlive(later));
    EXPECT_TRUE(device.sounds.empty());
}

// The game's volume and pause reach a playing output at once; a muted game starts a due voice paused,
// and unmuting leaves what the game paused itself paused.
TEST(DeviceAudioBackendTest, VolumePauseAndMuteReachTheOutput) {
    RecordingDevice device;
    const VoiceId music = device.Start(Tone("music", 5), 0.5f, true, 0);
    const VoiceId held = device.Start(Tone("held", 5), 1, false, 0);
    device.SetVolume(music, 0.25f);
    device.SetPaused(held, true);
    EXPECT_FLOAT_EQ(device.outputs.at(1).volume, 0.25f);
    EXPECT_TRUE(device.outputs.at(2).paused);

    device.SetMuted(true);
    const VoiceId due = device.Start(Tone("due", 1), 1, false, 0);
    EXPECT_TRUE(device.outputs.at(1).paused);
    EXPECT_TRUE(device.outputs.at(3).paused) << "a voice started while muted was heard";
    device.SetMuted(false);
    EXPECT_FALSE(device.outputs.at(1).paused);
    EXPECT_FALSE(device.outputs.at(3).paused);
    EXPECT_TRUE(device.outputs.at(2).paused) << "unmuting resumed a voice the game had paused";
    EXPECT_TRUE(device.IsAlive(due) && device.IsAlive(held));
}

}  // namespace
}  // namespace df
