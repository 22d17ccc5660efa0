/*
 * Plays voices on SDL2_mixer channels. Open starts SDL audio, then the mixer, and records the
 * format the device really runs at; MakeSound converts a clip to that format and returns the
 * chunk's address as the Sound. Begin puts a voice on a free channel and notes its id in
 * channelOwner_, which Playing and Release check later, because the mixer gives finished channels
 * to new voices.
 */
#include "gfx/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"

namespace df {
namespace {

// Clamps, then rounds to the mixer's 0..128 steps: 0.3 gives 38.4, plus 0.5, cut to 38.
int MixVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

Mix_Chunk* ChunkOf(std::uintptr_t sound) {
    return reinterpret_cast<Mix_Chunk*>(sound);
}
int Channel(unsigned output) {
    return static_cast<int>(output);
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
    // The device may not run at the values asked for; converting clips to anything but the real
    // ones would play them at the wrong pitch.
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

// ReleaseAll is called here, while the mixer is open and this class's overrides can still be
// reached; from the base destructor they could not.
MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    ReleaseAll();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

DeviceAudioBackend::Sound MixerAudioBackend::MakeSound(const AudioClip& clip) {
    if (clip.frames() == 0) return 0;
    const bool isFloat = clip.isFloat();
    const void* data = isFloat ? static_cast<const void*>(clip.floatSamples().data())
                               : static_cast<const void*>(clip.int16Samples().data());
    const std::size_t samples = clip.frames() * static_cast<std::size_t>(clip.channels());
    const std::size_t bytes = samples * (isFloat ? sizeof(float) : sizeof(std::int16_t));
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, isFloat ? AUDIO_F32SYS : AUDIO_S16SYS, static_cast<Uint8>(clip.channels()),
                          clip.frequency(), format_, static_cast<Uint8>(channels_), frequency_) < 0) {
        Log::Error("audio: clip \"", clip.name(), "\" cannot be converted for the device: ", SDL_GetError());
        return 0;
    }
    // The conversion works in place, so the buffer needs room for its largest stage: 4000 bytes
    // with a len_mult of 2 take 8000.
    std::vector<unsigned char> converted(bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(converted.data(), data, bytes);
    cvt.buf = converted.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Log::Error("audio: clip \"", clip.name(), "\" cannot be converted: ", SDL_GetError());
        return 0;
    }
    // len_cvt is the length really produced; the spare bytes after it would otherwise be played as
    // sound.
    converted.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(converted.data(), static_cast<Uint32>(converted.size()));
    if (!chunk) return 0;
    // Moving the vector keeps its heap block, so the chunk's pointer stays valid. The bytes must
    // not be reallocated while the chunk lives.
    samples_.emplace(chunk, std::move(converted));
    return reinterpret_cast<Sound>(chunk);
}

// The chunk goes first, which stops any channel playing it; only then can its bytes go.
void MixerAudioBackend::FreeSound(Sound sound) {
    Mix_FreeChunk(ChunkOf(sound));
    samples_.erase(ChunkOf(sound));
}

bool MixerAudioBackend::Begin(VoiceId id, Voice& v) {
    Mix_Chunk* chunk = ChunkOf(v.sound);
    int channel = Mix_PlayChannel(-1, chunk, v.loop ? -1 : 0);
    if (channel < 0) {
        // Every channel busy: make more rather than drop the sound.
        mixChannels_ = Mix_AllocateChannels(mixChannels_ * 2);
        channelOwner_.resize(static_cast<std::size_t>(mixChannels_), 0);
        channel = Mix_PlayChannel(-1, chunk, v.loop ? -1 : 0);
    }
    if (channel < 0) {
        Log::Warning("audio: no channel for \"", v.clip->name(), "\": ", Mix_GetError());
        return false;
    }
    Mix_Volume(channel, MixVolume(v.volume));
    v.output = static_cast<unsigned>(channel);
    channelOwner_[static_cast<std::size_t>(channel)] = id;
    return true;
}

// SDL2_mixer counts a paused channel as playing, so a paused voice is not taken for a finished
// one. v.output must be set.
bool MixerAudioBackend::Playing(VoiceId id, const Voice& v) const {
    return channelOwner_[*v.output] == id && Mix_Playing(Channel(*v.output)) != 0;
}

void MixerAudioBackend::Pause(const Voice& v, bool paused) {
    paused ? Mix_Pause(Channel(*v.output)) : Mix_Resume(Channel(*v.output));
}

void MixerAudioBackend::ApplyVolume(const Voice& v) {
    Mix_Volume(Channel(*v.output), MixVolume(v.volume));
}

// If voice 5 ended on channel 3 and voice 9 now plays there, Playing is false for voice 5 and
// voice 9 is not cut off.
void MixerAudioBackend::Release(VoiceId id, Voice& v) {
    if (Playing(id, v)) Mix_HaltChannel(Channel(*v.output));
}

}  // namespace df
