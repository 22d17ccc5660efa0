/*
 * Turns play, pause and volume calls into voices on the backend in use. The source keeps one main
 * voice id, 0 for none, and a list of one-shots with their own scales, and passes volume and pause
 * changes on to all of them. Ids of finished voices may stay here for a while, so the backend has
 * to ignore ids it no longer knows.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace df {

AudioSource::~AudioSource() {
    // The backend holds its own reference to each clip, so voices would play on after the source
    // is gone.
    Stop();
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioBackend& backend = AudioBackend::Get();
    if (main_) backend.SetVolume(main_, volume_);
    // Each shot keeps its scale so the product can be worked out again: volume 0.5 with scale 0.8
    // gives 0.4.
    for (const OneShot& shot : oneShots_) backend.SetVolume(shot.voice, volume_ * shot.volumeScale);
}

void AudioSource::Play() {
    StartMain(0.0f);
}

void AudioSource::PlayDelayed(float seconds) {
    StartMain(std::max(0.0f, seconds));
}

void AudioSource::StartMain(float delaySeconds) {
    // The old clip stops before UnPause so that it is not resumed for a moment. UnPause also
    // resumes the one-shots that were held.
    StopMain();
    UnPause();
    if (!clip_) {
        Log::Warning("audio: ", gameObject() ? gameObject()->name() : std::string("a source"),
                     " has no clip to play");
        return;
    }
    main_ = AudioBackend::Get().Start(clip_, volume_, loop_, delaySeconds);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) return;
    // Pruning at each new shot keeps the list from growing with every sound played.
    DropFinishedOneShots();
    AudioBackend& backend = AudioBackend::Get();
    VoiceId voice = backend.Start(std::move(clip), volume_ * volumeScale, false, 0.0f);
    if (!voice) return;
    // A paused source stays silent: the shot is heard from UnPause on.
    if (paused_) backend.SetPaused(voice, true);
    oneShots_.push_back({voice, volumeScale});
}

void AudioSource::Pause() {
    paused_ = true;
    AudioBackend& backend = AudioBackend::Get();
    if (main_) backend.SetPaused(main_, true);
    for (const OneShot& shot : oneShots_) backend.SetPaused(shot.voice, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    AudioBackend& backend = AudioBackend::Get();
    if (main_) backend.SetPaused(main_, false);
    for (const OneShot& shot : oneShots_) backend.SetPaused(shot.voice, false);
}

void AudioSource::Stop() {
    StopMain();
    AudioBackend& backend = AudioBackend::Get();
    for (const OneShot& shot : oneShots_) backend.Stop(shot.voice);
    oneShots_.clear();
    // Reset directly, since no voice is left for UnPause to resume.
    paused_ = false;
}

void AudioSource::StopMain() {
    if (main_) AudioBackend::Get().Stop(main_);
    main_ = 0;
}

void AudioSource::DropFinishedOneShots() {
    AudioBackend& backend = AudioBackend::Get();
    std::erase_if(oneShots_, [&](const OneShot& shot) { return !backend.IsAlive(shot.voice); });
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    AudioBackend& backend = AudioBackend::Get();
    if (main_ && backend.IsAlive(main_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& shot) { return backend.IsAlive(shot.voice); });
}

}  // namespace df
