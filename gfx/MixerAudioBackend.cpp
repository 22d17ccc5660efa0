#include "gfx/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"

namespace df {
namespace {

int MixVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("audio: no sound device (", SDL_GetError(), "); playing silently");
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning("audio: the sound device does not open (", Mix_GetError(), "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
    Mix_QuerySpec(&b->frequency_, &b->format_, &b->channels_);
    b->mixChannels_ = Mix_AllocateChannels(32);
    b->channelOwner_.assign(static_cast<std::size_t>(b->mixChannels_), 0);
    Log::Info("audio: ", b->frequency_, " Hz, ", b->channels_, " channels through SDL2_mixer");
    return b;
}

std::unique_ptr<AudioBackend> MixerAudioBackend::OpenOrSilent() {
    if (auto mixer = Open()) return mixer;
    return std::make_unique<SilentAudioBackend>();
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [key, c] : chunks_) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end() && !it->second.clip.expired()) return it->second.chunk;
    if (it != chunks_.end()) {
        Mix_FreeChunk(it->second.chunk);
        chunks_.erase(it);
    }
    if (clip->frames() == 0) return nullptr;
    const bool isFloat = clip->isFloat();
    const void* data = isFloat ? static_cast<const void*>(clip->floatSamples().data())
                               : static_cast<const void*>(clip->int16Samples().data());
    const std::size_t samples = clip->frames() * static_cast<std::size_t>(clip->channels());
    const std::size_t bytes = samples * (isFloat ? sizeof(float) : sizeof(std::int16_t));
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, isFloat ? AUDIO_F32SYS : AUDIO_S16SYS, static_cast<Uint8>(clip->channels()),
                          clip->frequency(), format_, static_cast<Uint8>(channels_), frequency_) < 0) {
        Log::Error("audio: clip \"", clip->name(), "\" cannot be converted for the device: ", SDL_GetError());
        return nullptr;
    }
    Converted c;
    c.clip = clip;
    c.bytes.resize(bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(c.bytes.data(), data, bytes);
    cvt.buf = c.bytes.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Log::Error("audio: clip \"", clip->name(), "\" cannot be converted: ", SDL_GetError());
        return nullptr;
    }
    c.bytes.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), static_cast<Uint32>(c.bytes.size()));
    if (!c.chunk) return nullptr;
    Mix_Chunk* chunk = c.chunk;
    chunks_.emplace(clip.get(), std::move(c));
    return chunk;
}

VoiceId MixerAudioBackend::Start(std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                                 float delaySeconds) {
    if (!clip) return 0;
    const VoiceId id = NextVoiceId();
    Voice v;
    v.chunk = ChunkFor(clip);
    v.clip = std::move(clip);
    v.volume = volume;
    v.loop = loop;
    v.delay = std::max(0.0f, delaySeconds);
    // A clip with nothing to play ends at once, as in the silent backend.
    if (!v.chunk) return id;
    auto& stored = voices_.emplace(id, std::move(v)).first->second;
    if (stored.delay <= 0 && !Begin(id, stored)) voices_.erase(id);
    return id;
}

bool MixerAudioBackend::Begin(VoiceId id, Voice& v) {
    int channel = Mix_PlayChannel(-1, v.chunk, v.loop ? -1 : 0);
    if (channel < 0) {
        // Every channel busy: make more rather than drop the sound.
        mixChannels_ = Mix_AllocateChannels(mixChannels_ * 2);
        channelOwner_.resize(static_cast<std::size_t>(mixChannels_), 0);
        channel = Mix_PlayChannel(-1, v.chunk, v.loop ? -1 : 0);
    }
    if (channel < 0) {
        Log::Warning("audio: no channel for \"", v.clip->name(), "\": ", Mix_GetError());
        return false;
    }
    Mix_Volume(channel, MixVolume(v.volume));
    if (v.paused || muted_) Mix_Pause(channel);
    v.channel = channel;
    channelOwner_[static_cast<std::size_t>(channel)] = id;
    return true;
}

bool MixerAudioBackend::Sounding(VoiceId id, const Voice& v) const {
    if (v.channel < 0) return true;  // still waiting out its delay
    return channelOwner_[static_cast<std::size_t>(v.channel)] == id && Mix_Playing(v.channel) != 0;
}

void MixerAudioBackend::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (Sounding(voice, it->second) && it->second.channel >= 0) Mix_HaltChannel(it->second.channel);
    voices_.erase(it);
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.volume = volume;
    if (it->second.channel >= 0 && Sounding(voice, it->second))
        Mix_Volume(it->second.channel, MixVolume(volume));
}

void MixerAudioBackend::SetPaused(VoiceId voice, bool paused) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    v.paused = paused;
    if (v.channel >= 0 && Sounding(voice, v)) (paused || muted_) ? Mix_Pause(v.channel) : Mix_Resume(v.channel);
}

void MixerAudioBackend::SetMuted(bool muted) {
    if (muted == muted_) return;
    muted_ = muted;
    for (auto& [id, v] : voices_) {
        if (v.channel < 0 || !Sounding(id, v) || v.paused) continue;
        muted ? Mix_Pause(v.channel) : Mix_Resume(v.channel);
    }
}

bool MixerAudioBackend::IsAlive(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && Sounding(voice, it->second);
}

void MixerAudioBackend::Update(float unscaledDt) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (v.channel < 0 && !v.paused && !muted_) {
            v.delay -= unscaledDt;
            if (v.delay <= 0 && !Begin(it->first, v)) {
                it = voices_.erase(it);
                continue;
            }
        }
        if (!Sounding(it->first, v))
            it = voices_.erase(it);
        else
            ++it;
    }
    FreeUnusedChunks();
}

void MixerAudioBackend::FreeUnusedChunks() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        const bool inUse = std::any_of(voices_.begin(), voices_.end(),
                                       [&](const auto& kv) { return kv.second.chunk == it->second.chunk; });
        if (it->second.clip.expired() && !inUse) {
            Mix_FreeChunk(it->second.chunk);
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace df
