/*
 * Simulates playback as plain timekeeping: each update uses up a voice's delay, moves its position
 * on and erases it once the clip would have ended. Lookups by id search a vector kept in start
 * order. A pointer from Find holds only until voices are next started or removed.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace df {

VoiceId SilentAudioBackend::Start(std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                                  float delaySeconds) {
    if (!clip) return 0;
    Voice voice;
    voice.id = NextVoiceId();
    voice.clip = std::move(clip);
    voice.volume = volume;
    voice.loop = loop;
    voice.delay = std::max(0.0f, delaySeconds);
    voices_.push_back(std::move(voice));
    return voices_.back().id;
}

void SilentAudioBackend::Stop(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = FindMutable(voice)) v->volume = volume;
}

void SilentAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (Voice* v = FindMutable(voice)) v->paused = paused;
}

void SilentAudioBackend::Update(float unscaledDt) {
    for (Voice& v : voices_) {
        if (v.paused) continue;
        double left = unscaledDt;
        // The step is split between waiting and playing: with 0.25 s of delay left and a step of 1
        // s, the position moves on by 0.75 s.
        double waited = std::min(v.delay, left);
        v.delay -= waited;
        left -= waited;
        v.position += left;
        double length = v.clip->length();
        // A loop keeps its overshoot: 2.5 s into a 1 s clip becomes 0.5 s.
        if (v.loop && length > 0 && v.position >= length) v.position = std::fmod(v.position, length);
    }
    // A sound with nothing to play ends at once, looping or not.
    std::erase_if(voices_, [](const Voice& v) {
        // A deferred clip with a declared length answers here without making its samples.
        double length = v.clip->length();
        return v.delay <= 0 && (length <= 0 || (!v.loop && v.position >= length));
    });
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) const {
    auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    return it == voices_.end() ? nullptr : &*it;
}

SilentAudioBackend::Voice* SilentAudioBackend::FindMutable(VoiceId voice) {
    return const_cast<Voice*>(std::as_const(*this).Find(voice));
}

}  // namespace df
