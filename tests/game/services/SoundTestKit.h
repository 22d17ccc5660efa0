#pragma once
// A fresh engine on a silent audio backend the test can inspect, an in-memory store, recorded haptics,
// and short tones registered under every clip name the sound player loads.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/sounds/GameSounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/platform/FrameServices.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "game/data/G.h"
#include "game/services/AudioManager.h"
#include "game/services/Haptics.h"

namespace df::testing {

// Beds and music are long; every effect lasts half a second; the turntable ticks get lengths of their
// own so their order shows in the timing.
inline float ToneSeconds(const std::string& name, int luckIndex) {
    if (luckIndex >= 0) return 0.25f + 0.25f * static_cast<float>(luckIndex);
    if (name == "bgm" || name == "gentleWaveClip" || name == "amibienceClip") return 20.0f;
    return 0.5f;
}

inline std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds) {
    constexpr int rate = 1000;
    return std::make_shared<AudioClip>(
        name, std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.2f), rate, 1);
}

class SoundTest : public ::testing::Test {
  public:
    void SetUp() override {
        Screen::SetSize(750, 1334);
        Store::Install(std::make_unique<MemoryStore>());
        auto backend = std::make_unique<SilentAudioBackend>();
        silent = backend.get();
        AudioBackend::Install(std::move(backend));
        auto recorder = std::make_unique<RecordingHaptics>();
        haptics = recorder.get();
        HapticsBackend::Install(std::move(recorder));
        Haptics::androidInited = false;
        Resources::Clear();
        const auto luck = GameSounds::LuckAudioNames();
        for (const auto& name : GameSounds::Names()) {
            const auto it = std::find(luck.begin(), luck.end(), name);
            const int luckIndex = it == luck.end() ? -1 : static_cast<int>(it - luck.begin());
            Resources::Add<AudioClip>(GameSounds::Path(name), Tone(name, ToneSeconds(name, luckIndex)));
        }
        engine = std::make_unique<Engine>();
        AttachFrameServices(*engine);
    }
    void TearDown() override {
        engine.reset();
        AudioBackend::Install(nullptr);
        HapticsBackend::Install(nullptr);
        Resources::Clear();
    }

    // The sound player of the start scene, started.
    AudioManager* StartAudio() {
        AudioManager* audio = AudioManager::Create();
        engine->Tick();
        return audio;
    }

    // Live voices of a clip, in start order.
    std::vector<const SilentAudioBackend::Voice*> VoicesOf(const std::string& clip) const {
        std::vector<const SilentAudioBackend::Voice*> out;
        for (const auto& v : silent->voices())
            if (v.clip->name() == clip) out.push_back(&v);
        return out;
    }
    const SilentAudioBackend::Voice* VoiceOf(const std::string& clip) const {
        auto voices = VoicesOf(clip);
        return voices.empty() ? nullptr : voices.front();
    }
    // Clips that can be heard now: started, not paused, not muted.
    std::vector<std::string> Audible() const {
        std::vector<std::string> out;
        for (const auto& v : silent->voices())
            if (!v.paused && v.volume > 0 && v.delay <= 0) out.push_back(v.clip->name());
        return out;
    }
    static void SetSound(int on) { Store::Get().SetInt(G::AUDIO, on); }
    static void SetHaptic(int on) { Store::Get().SetInt(G::Haptic, on); }

    std::unique_ptr<Engine> engine;
    SilentAudioBackend* silent = nullptr;
    RecordingHaptics* haptics = nullptr;
};

}  // namespace df::testing
