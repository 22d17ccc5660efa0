/*
 * Tracks voices by id and device sounds by clip address, and leaves the device calls to the
 * derived class. Start finds or makes the clip's sound, then begins the voice at once or leaves it
 * without an output until Update has counted its delay down. Update also removes voices that have
 * ended and then frees sounds whose clips are gone.
 */
#include "engine/audio/DeviceAudioBackend.h"

#include <algorithm>
#include <utility>

namespace df {

DeviceAudioBackend::Sound DeviceAudioBackend::SoundFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = sounds_.find(clip.get());
    // The key is a bare address, which a new clip can take over once the old one is freed, so the
    // weak pointer decides whether the entry still fits. No voice uses an expired entry's sound,
    // because a voice holds its clip alive.
    if (it != sounds_.end() && !it->second.clip.expired()) return it->second.sound;
    // Another clip that lived at this address before: its sound is not this one's.
    if (it != sounds_.end()) {
        FreeSound(it->second.sound);
        sounds_.erase(it);
    }
    const Sound sound = MakeSound(*clip);
    if (sound) sounds_.emplace(clip.get(), Made{clip, sound});
    return sound;
}

VoiceId DeviceAudioBackend::Start(std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                                  float delaySeconds) {
    if (!clip) return 0;
    const VoiceId id = NextVoiceId();
    Voice v;
    // Must come before the move below, which empties clip.
    v.sound = SoundFor(clip);
    v.clip = std::move(clip);
    v.volume = volume;
    v.loop = loop;
    v.delay = std::max(0.0f, delaySeconds);
    // A clip with nothing to play ends at once, as in the silent backend.
    if (!v.sound) return id;
    auto& stored = voices_.emplace(id, std::move(v)).first->second;
    // The voice is begun in place in the map, so the output that Begin sets is the one kept. If it
    // fails, the caller still gets an id, but IsAlive is false for it.
    if (stored.delay <= 0 && !BeginVoice(id, stored)) voices_.erase(id);
    return id;
}

bool DeviceAudioBackend::BeginVoice(VoiceId id, Voice& v) {
    if (!Begin(id, v)) return false;
    if (v.paused || muted_) Pause(v, true);
    return true;
}

bool DeviceAudioBackend::Sounding(VoiceId id, const Voice& v) const {
    if (!v.output) return true;  // still waiting out its delay
    return Playing(id, v);
}

void DeviceAudioBackend::ReleaseOutput(VoiceId id, Voice& v) {
    if (!v.output) return;
    Release(id, v);
    v.output.reset();
}

void DeviceAudioBackend::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    ReleaseOutput(voice, it->second);
    voices_.erase(it);
}

void DeviceAudioBackend::SetVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    v.volume = volume;
    // The volume is stored either way; a voice still waiting gets it when it begins.
    if (v.output && Playing(voice, v)) ApplyVolume(v);
}

void DeviceAudioBackend::SetPaused(VoiceId voice, bool paused) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    v.paused = paused;
    if (v.output && Playing(voice, v)) Pause(v, paused || muted_);
}

void DeviceAudioBackend::SetMuted(bool muted) {
    if (muted == muted_) return;
    muted_ = muted;
    for (auto& [id, v] : voices_) {
        // Voices with a pause of their own are skipped, so unmuting does not resume them. Waiting
        // voices have no output; Update holds their delay while muted.
        if (!v.output || v.paused || !Playing(id, v)) continue;
        Pause(v, muted);
    }
}

bool DeviceAudioBackend::IsAlive(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && Sounding(voice, it->second);
}

void DeviceAudioBackend::Update(float unscaledDt) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!v.output && !v.paused && !muted_) {
            // With 0.05 s of delay and updates of 0.02 s, the third update brings it to -0.01 and
            // the voice begins.
            v.delay -= unscaledDt;
            if (v.delay <= 0 && !BeginVoice(it->first, v)) {
                it = voices_.erase(it);
                continue;
            }
        }
        if (!Sounding(it->first, v)) {
            ReleaseOutput(it->first, v);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
    // Comes after the loop because erased voices may have held the last reference to their clips.
    FreeUnusedSounds();
}

void DeviceAudioBackend::FreeUnusedSounds() {
    for (auto it = sounds_.begin(); it != sounds_.end();) {
        const bool inUse = std::any_of(voices_.begin(), voices_.end(),
                                       [&](const auto& kv) { return kv.second.sound == it->second.sound; });
        if (it->second.clip.expired() && !inUse) {
            FreeSound(it->second.sound);
            it = sounds_.erase(it);
        } else {
            ++it;
        }
    }
}

void DeviceAudioBackend::ReleaseAll() {
    // Outputs go before sounds, since an output may still be playing one. This has to run from the
    // derived destructor: Release and FreeSound are no longer there once the base destructor runs.
    for (auto& [id, v] : voices_) ReleaseOutput(id, v);
    voices_.clear();
    for (auto& [clip, made] : sounds_) FreeSound(made.sound);
    sounds_.clear();
}

}  // namespace df
