#include "gfx/web/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"

namespace df {

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Log::Warning("audio: the browser has no sound device; playing silently");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        Log::Warning("audio: no OpenAL context; playing silently");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    std::unique_ptr<OpenAlAudioBackend> b(new OpenAlAudioBackend());
    b->device_ = device;
    b->context_ = context;
    return b;
}

std::unique_ptr<AudioBackend> OpenAlAudioBackend::OpenOrSilent() {
    if (auto backend = Open()) return backend;
    return std::make_unique<SilentAudioBackend>();
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    for (auto& [id, v] : voices_) Release(v);
    for (auto& [key, b] : buffers_) alDeleteBuffers(1, &b.name);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

unsigned OpenAlAudioBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end() && !it->second.clip.expired()) return it->second.name;
    if (it != buffers_.end()) {
        alDeleteBuffers(1, &it->second.name);
        buffers_.erase(it);
    }
    if (clip->frames() == 0 || clip->channels() < 1 || clip->channels() > 2) return 0;
    // 16-bit samples are what every OpenAL takes; float clips are converted once here.
    const std::size_t samples = clip->frames() * static_cast<std::size_t>(clip->channels());
    std::vector<std::int16_t> converted;
    const std::int16_t* data = nullptr;
    if (clip->isFloat()) {
        converted.resize(samples);
        const std::vector<float>& f = clip->floatSamples();
        for (std::size_t i = 0; i < samples; ++i)
            converted[i] = static_cast<std::int16_t>(std::lround(std::clamp(f[i], -1.0f, 1.0f) * 32767.0f));
        data = converted.data();
    } else {
        data = clip->int16Samples().data();
    }
    ALuint name = 0;
    alGenBuffers(1, &name);
    alBufferData(name, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, data,
                 static_cast<ALsizei>(samples * sizeof(std::int16_t)), clip->frequency());
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("audio: clip \"", clip->name(), "\" cannot be loaded into OpenAL");
        alDeleteBuffers(1, &name);
        return 0;
    }
    buffers_[clip.get()] = Buffer{clip, name};
    return name;
}

VoiceId OpenAlAudioBackend::Start(std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                                  float delaySeconds) {
    if (!clip) return 0;
    const VoiceId id = NextVoiceId();
    Voice v;
    v.buffer = BufferFor(clip);
    v.clip = std::move(clip);
    v.volume = volume;
    v.loop = loop;
    v.delay = std::max(0.0f, delaySeconds);
    // A clip with nothing to play ends at once, as in the silent backend.
    if (!v.buffer) return id;
    auto& stored = voices_.emplace(id, std::move(v)).first->second;
    if (stored.delay <= 0 && !Begin(stored)) voices_.erase(id);
    return id;
}

bool OpenAlAudioBackend::Begin(Voice& v) {
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || !source) {
        Log::Warning("audio: no source for \"", v.clip->name(), "\"");
        return false;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(v.buffer));
    alSourcei(source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, std::clamp(v.volume, 0.0f, 1.0f));
    alSourcePlay(source);
    if (v.paused || muted_) alSourcePause(source);
    v.source = source;
    return true;
}

bool OpenAlAudioBackend::Sounding(const Voice& v) const {
    if (!v.source) return true;  // still waiting out its delay
    ALint state = 0;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED || state == AL_INITIAL;
}

void OpenAlAudioBackend::Release(Voice& v) {
    if (!v.source) return;
    alSourceStop(v.source);
    alDeleteSources(1, &v.source);
    v.source = 0;
}

void OpenAlAudioBackend::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Release(it->second);
    voices_.erase(it);
}

void OpenAlAudioBackend::SetVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.volume = volume;
    if (it->second.source) alSourcef(it->second.source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

void OpenAlAudioBackend::SetPaused(VoiceId voice, bool paused) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    v.paused = paused;
    if (!v.source || !Sounding(v)) return;
    if (paused || muted_)
        alSourcePause(v.source);
    else
        alSourcePlay(v.source);
}

void OpenAlAudioBackend::SetMuted(bool muted) {
    if (muted == muted_) return;
    muted_ = muted;
    for (auto& [id, v] : voices_) {
        if (!v.source || v.paused || !Sounding(v)) continue;
        if (muted)
            alSourcePause(v.source);
        else
            alSourcePlay(v.source);
    }
}

bool OpenAlAudioBackend::IsAlive(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && Sounding(it->second);
}

void OpenAlAudioBackend::Update(float unscaledDt) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!v.source && !v.paused && !muted_) {
            v.delay -= unscaledDt;
            if (v.delay <= 0 && !Begin(v)) {
                it = voices_.erase(it);
                continue;
            }
        }
        if (!Sounding(v)) {
            Release(v);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
    FreeUnusedBuffers();
}

void OpenAlAudioBackend::FreeUnusedBuffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        const bool inUse = std::any_of(voices_.begin(), voices_.end(),
                                       [&](const auto& kv) { return kv.second.buffer == it->second.name; });
        if (it->second.clip.expired() && !inUse) {
            alDeleteBuffers(1, &it->second.name);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace df
