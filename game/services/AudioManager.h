#pragma once
// The game's single sound player. It lives on one persistent object with four audio sources, taken in
// order as its channels: looped effects and music, one-shot effects, the wave bed and the ambience bed.
// Every clip the game plays is a named field, filled from the "Audio/<name>" resources by LoadClips.
// "Audio" = 0 in the store silences it; every request checks the setting when it is made.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/level/GamePhase.h"

namespace df {

class GameObject;

class AudioManager : public Component {
  public:
    using Clip = std::shared_ptr<const AudioClip>;

    // The first one; later ones destroy their own object as they are created.
    static inline Handle<AudioManager> instance;

    // Channels, taken from the sources of the object in order.
    Handle<AudioSource> srcLoopSfx, srcSfx, gentleWave, amibience;
    std::vector<Handle<AudioSource>> ass;

    Clip bgm, gentleWaveClip, amibienceClip, buttonClick, closeBox, showModel, mouldShake;
    Clip freezing1, freezing2, freezing3;
    Clip squeeze1, squeeze2, squeeze3, squeeze4, squeeze5;
    Clip steam1, steam2;
    Clip shakeNut, stir, smallFire1, smallFire2, openFire, cutSnapperBakeSfx;
    Clip eat_popsicle, eat_taiyaki, victory, perfectUISfx, upgrade, flyCoinSfx;
    Clip shakeMDou, shakeCaoMei, zhanjiang, perfect;
    std::vector<Clip> luckAudios;

    // The player: the live one, or a new persistent "AudioManager" object with its four sources and
    // every clip loaded.
    static AudioManager* Create();

    // Fills every clip field from "Audio/<field name>" and luckAudios from "Audio/luckAudios/0", 1, ...
    // Returns the names that were not found (also logged).
    std::vector<std::string> LoadClips();

    // "Audio" is 1 (the default) or anything but 0.
    static bool SoundOn();

    // Stops (true) or resumes (false) the music and the beds; the ad layer and the sound switch use it.
    // Resuming with the sound switched off keeps everything silent.
    void StopAudio(bool stop);

    // One-shot on the effect channel; with a delay it replaces what that channel was playing instead.
    void PlaySfx(const Clip& clip, float delay = 0.0f, float volume = 1.0f);
    // One clip of the group, picked at random.
    void PlaySfx(AudioEffectGroup group, float delay = 0.0f, float volume = 1.0f);
    void ButtonClickAudio();
    void PlayLoopSfx(const Clip& clip, float volume = 1.0f);
    void PlayLoopSfx_gentleWave(const Clip& clip, const Clip& clip2, float volume);
    // Stop ends the channel's one-shots as well.
    void StopSfx(const Clip& clip);
    void StopLoopSfx(const Clip& clip);
    void PauseLoopSfx();

    // The clip of the last active audio source whose object has this name, or null. Plays nothing.
    Clip PlaySfxByName(const std::string& name, float volume = 1.0f) const;

    // The turntable's spin: each clip of luckAudios in turn, waiting for its length. The caller starts
    // it: StartCoroutine(owner, AudioManager::instance->PlayLuckAudio()).
    Routine PlayLuckAudio();

    // The clips of a group that are set.
    std::vector<Clip> GroupClips(AudioEffectGroup group) const;

    void Awake() override;
    void Start() override;

  private:
    bool IsTheInstance() const { return instance.get() == this; }
    void TakeChannels();
    // The channel, or null with a log line naming it.
    AudioSource* Channel(const Handle<AudioSource>& channel, const char* name) const;
};

}  // namespace df
