/*
 * Keeps the program's one installed audio backend; Get falls back to a silent one when none is
 * set.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/SilentAudioBackend.h"

namespace df {
namespace {

std::unique_ptr<AudioBackend>& Installed() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}

}  // namespace

AudioBackend& AudioBackend::Get() {
    auto& backend = Installed();
    if (!backend) backend = std::make_unique<SilentAudioBackend>();
    return *backend;
}

void AudioBackend::Install(std::unique_ptr<AudioBackend> backend) {
    Installed() = std::move(backend);
}

// Counts up before returning, so the first id is 1, not 0.
VoiceId AudioBackend::NextVoiceId() {
    static VoiceId next = 0;
    return ++next;
}

}  // namespace df
