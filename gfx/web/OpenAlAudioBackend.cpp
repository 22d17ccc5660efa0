/*
 * Plays clips through OpenAL: each clip becomes one buffer of 16-bit samples, and each started
 * voice gets a source of its own pointing at that buffer. Open yields an object only once its
 * context is current, which the AL calls in the other methods rely on. Begin stores the source in
 * the voice's output, and the later voice methods read it from there.
 */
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
    // Either the context was not made or it could not become current; only in the second case is
    // there one to destroy before the device closes.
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
    // This comes first because AL calls need a current context; the context in turn has to go
    // before its device is closed.
    ReleaseAll();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

DeviceAudioBackend::Sound OpenAlAudioBackend::MakeSound(const AudioClip& clip) {
    // A 0 stands for no sound, both here and when loading fails below.
    if (clip.frames() == 0 || clip.channels() < 1 || clip.channels() > 2) return 0;
    // 16-bit samples are what every OpenAL takes; float clips are converted once here.
    const std::size_t samples = clip.frames() * static_cast<std::size_t>(clip.channels());
    std::vector<std::int16_t> converted;
    const std::int16_t* data = nullptr;
    if (clip.isFloat()) {
        converted.resize(samples);
        const std::vector<float>& f = clip.floatSamples();
        // Clamping first keeps loud samples from overflowing 16 bits: 0.5 becomes 16384, and 1.7
        // becomes 32767 just as 1.0 does.
        for (std::size_t i = 0; i < samples; ++i)
            converted[i] = static_cast<std::int16_t>(std::lround(std::clamp(f[i], -1.0f, 1.0f) * 32767.0f));
        data = converted.data();
    } else {
        data = clip.int16Samples().data();
    }
    ALuint name = 0;
    alGenBuffers(1, &name);
    alBufferData(name, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, data,
                 static_cast<ALsizei>(samples * sizeof(std::int16_t)), clip.frequency());
    // OpenAL holds the first error until asked, so one check covers both calls above. The buffer
    // has its own copy of the data, so the converted samples may go on return.
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("audio: clip \"", clip.name(), "\" cannot be loaded into OpenAL");
        alDeleteBuffers(1, &name);
        return 0;
    }
    return name;
}

void OpenAlAudioBackend::FreeSound(Sound sound) {
    const ALuint name = static_cast<ALuint>(sound);
    alDeleteBuffers(1, &name);
}

bool OpenAlAudioBackend::Begin(VoiceId, Voice& v) {
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || !source) {
        Log::Warning("audio: no source for \"", v.clip->name(), "\"");
        return false;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(v.sound));
    alSourcei(source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, std::clamp(v.volume, 0.0f, 1.0f));
    alSourcePlay(source);
    v.output = source;
    return true;
}

bool OpenAlAudioBackend::Playing(VoiceId, const Voice& v) const {
    ALint state = 0;
    alGetSourcei(*v.output, AL_SOURCE_STATE, &state);
    // Leaves AL_STOPPED as the finished state, so a paused voice is not taken for one that has
    // ended.
    return state == AL_PLAYING || state == AL_PAUSED || state == AL_INITIAL;
}

void OpenAlAudioBackend::Pause(const Voice& v, bool paused) {
    // Playing a paused source resumes where it stopped, but playing one that is already running
    // starts it over.
    if (paused)
        alSourcePause(*v.output);
    else
        alSourcePlay(*v.output);
}

void OpenAlAudioBackend::ApplyVolume(const Voice& v) {
    alSourcef(*v.output, AL_GAIN, std::clamp(v.volume, 0.0f, 1.0f));
}

void OpenAlAudioBackend::Release(VoiceId, Voice& v) {
    // Only the source goes; the buffer may serve other voices and cannot be deleted while a source
    // still holds it.
    const ALuint source = *v.output;
    alSourceStop(source);
    alDeleteSources(1, &source);
}

}  // namespace df
