/*
 * Plays the game's effects, music and ambience through a fixed set of channels. Create builds the
 * object with its sources and loads the clips, Awake registers the player and binds sources to
 * channels by position, and Start sets the two beds going. Play requests then look up their
 * channel and the stored sound setting. With the sound off, one-shots are skipped, while loops are
 * set up and then paused. A missing channel or clip costs only its own sound.
 */
#include "game/services/AudioManager.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/G.h"

namespace df {
namespace {

using Clip = AudioManager::Clip;

// Pairs a resource name with a pointer to member, which lets LoadClips fill all the named fields
// in one loop.
struct NamedClip {
    const char* name;
    Clip AudioManager::*field;
};

// Field names are the resource names, so the content can add a clip without a table of its own.
const std::vector<NamedClip>& ClipFields() {
    // A new clip needs both a field and an entry here; without the entry the field stays null and
    // PlaySfx ignores it.
    static const std::vector<NamedClip> fields = {
        {"bgm", &AudioManager::bgm},
        {"gentleWaveClip", &AudioManager::gentleWaveClip},
        {"amibienceClip", &AudioManager::amibienceClip},
        {"buttonClick", &AudioManager::buttonClick},
        {"closeBox", &AudioManager::closeBox},
        {"showModel", &AudioManager::showModel},
        {"mouldShake", &AudioManager::mouldShake},
        {"freezing1", &AudioManager::freezing1},
        {"freezing2", &AudioManager::freezing2},
        {"freezing3", &AudioManager::freezing3},
        {"squeeze1", &AudioManager::squeeze1},
        {"squeeze2", &AudioManager::squeeze2},
        {"squeeze3", &AudioManager::squeeze3},
        {"squeeze4", &AudioManager::squeeze4},
        {"squeeze5", &AudioManager::squeeze5},
        {"steam1", &AudioManager::steam1},
        {"steam2", &AudioManager::steam2},
        {"shakeNut", &AudioManager::shakeNut},
        {"stir", &AudioManager::stir},
        {"smallFire1", &AudioManager::smallFire1},
        {"smallFire2", &AudioManager::smallFire2},
        {"openFire", &AudioManager::openFire},
        {"cutSnapperBakeSfx", &AudioManager::cutSnapperBakeSfx},
        {"eat_popsicle", &AudioManager::eat_popsicle},
        {"eat_taiyaki", &AudioManager::eat_taiyaki},
        {"victory", &AudioManager::victory},
        {"perfectUISfx", &AudioManager::perfectUISfx},
        {"upgrade", &AudioManager::upgrade},
        {"flyCoinSfx", &AudioManager::flyCoinSfx},
        {"shakeMDou", &AudioManager::shakeMDou},
        {"shakeCaoMei", &AudioManager::shakeCaoMei},
        {"zhanjiang", &AudioManager::zhanjiang},
        {"perfect", &AudioManager::perfect},
    };
    return fields;
}

Clip LoadClip(const std::string& name) {
    return Resources::Load<AudioClip>("Audio/" + name);
}

// Must agree with the indexes 0 to 3 that TakeChannels hands out.
constexpr int kChannels = 4;

}  // namespace

AudioManager* AudioManager::Create() {
    if (AudioManager* live = instance.get()) return live;
    Engine& engine = Engine::Get();
    engine.BeginBuild();
    GameObject* go = GameObject::Create("AudioManager");
    // The sources are added before the manager, so they are present whenever its Awake collects
    // them. Index 1 is the one-shot channel.
    for (int i = 0; i < kChannels; ++i) {
        // The looped-effects channel and the two ambience beds repeat; one-shots do not.
        go->AddComponent<AudioSource>()->SetLoop(i != 1);
    }
    AudioManager* manager = go->AddComponent<AudioManager>();
    // Start hands two of these clips to the beds, so they have to be loaded before it runs.
    manager->LoadClips();
    engine.EndBuild();
    return manager;
}

std::vector<std::string> AudioManager::LoadClips() {
    std::vector<std::string> missing;
    for (const NamedClip& named : ClipFields()) {
        this->*named.field = LoadClip(named.name);
        if (!(this->*named.field)) missing.emplace_back(named.name);
    }
    // Clearing first lets LoadClips run again without doubling the list.
    luckAudios.clear();
    // The count stops at the first gap: with clips 0, 1 and 3 present, only 0 and 1 are loaded.
    for (int i = 0;; ++i) {
        Clip clip = LoadClip("luckAudios/" + std::to_string(i));
        if (!clip) break;
        luckAudios.push_back(std::move(clip));
    }
    if (luckAudios.empty()) missing.emplace_back("luckAudios/0");
    if (!missing.empty()) {
        std::string list;
        for (const auto& name : missing) list += (list.empty() ? "" : ", ") + name;
        Log::Warning("AudioManager: no clip under Audio/ for ", list);
    }
    return missing;
}

bool AudioManager::SoundOn() {
    return Store::Get().GetInt(G::AUDIO, 1) != 0;
}

void AudioManager::Awake() {
    // A duplicate leaves before touching instance or taking channels, and the check at the top of
    // Start keeps it from playing the beds.
    if (AudioManager* live = instance.get(); live && live != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
    TakeChannels();
}

void AudioManager::Start() {
    if (!IsTheInstance()) return;
    // A second try, for sources that were not yet on the object when Awake ran.
    if (static_cast<int>(ass.size()) < kChannels) TakeChannels();
    for (auto [channel, clip] :
         {std::pair{gentleWave.get(), gentleWaveClip}, std::pair{amibience.get(), amibienceClip}}) {
        if (!channel) continue;
        channel->SetClip(clip);
        channel->SetVolume(0.5f);
        channel->Play();
    }
    // The beds are already playing at this point, so with the sound off they are muted and paused
    // again at once.
    if (!SoundOn()) StopAudio(true);
}

void AudioManager::TakeChannels() {
    // Emptied first because Start may call this a second time.
    ass.clear();
    for (AudioSource* source : gameObject()->GetComponents<AudioSource>()) ass.emplace_back(source);
    auto take = [this](Handle<AudioSource>& channel, std::size_t index, bool loop) {
        // An index past the end gives an empty handle: with three sources the first three channels
        // work and amibience stays empty. The loop flag is set again here, so a source's position
        // alone decides its role.
        channel = index < ass.size() ? ass[index] : Handle<AudioSource>();
        if (AudioSource* source = channel.get()) source->SetLoop(loop);
    };
    take(srcLoopSfx, 0, true);
    take(srcSfx, 1, false);
    take(gentleWave, 2, true);
    take(amibience, 3, true);
    if (static_cast<int>(ass.size()) < kChannels)
        Log::Warning("AudioManager: ", ass.size(), " audio sources on ", gameObject()->name(), ", ",
                     kChannels, " needed");
}

AudioSource* AudioManager::Channel(const Handle<AudioSource>& channel, const char* name) const {
    AudioSource* source = channel.get();
    if (!source) Log::Warning("AudioManager: no channel ", name);
    return source;
}

void AudioManager::StopAudio(bool stop) {
    // The ad layer resumes after every ad; with the sound switched off that must stay silent.
    if (!stop && !SoundOn()) stop = true;
    AudioSource* wave = Channel(gentleWave, "gentleWave");
    AudioSource* bed = Channel(amibience, "amibience");
    // Resuming sets the wave to 0.1 and the ambience to 0.8, replacing the levels given by Start
    // or PlayLoopSfx_gentleWave.
    if (wave) wave->SetVolume(stop ? 0.0f : 0.1f);
    if (bed) bed->SetVolume(stop ? 0.0f : 0.8f);
    // The one-shot channel is left alone, so an effect already under way is not paused here.
    if (stop) {
        if (AudioSource* loop = Channel(srcLoopSfx, "srcLoopSfx")) loop->Pause();
        if (wave) wave->Pause();
        if (bed) bed->Pause();
        return;
    }
    if (wave) wave->Play();
    if (bed) bed->Play();
    // Puts bgm on the loop channel, so a looped effect that was there before the pause does not
    // come back.
    PlayLoopSfx(bgm, 0.5f);
}

void AudioManager::PlaySfx(const Clip& clip, float delay, float volume) {
    // Tested before the channel lookup, so a muted game logs no missing channel. A null clip is
    // dropped without a message.
    if (!SoundOn()) return;
    AudioSource* sfx = Channel(srcSfx, "srcSfx");
    if (!sfx || !clip) return;
    sfx->SetClip(clip);
    sfx->SetVolume(volume);
    // PlayDelayed takes no clip and relies on the SetClip above. A zero or negative delay plays at
    // once.
    if (delay > 0)
        sfx->PlayDelayed(delay);
    else
        sfx->PlayOneShot(clip);
}

std::vector<Clip> AudioManager::GroupClips(AudioEffectGroup group) const {
    std::vector<Clip> all;
    switch (group) {
        case AudioEffectGroup::Freezing:
            all = {freezing1, freezing2, freezing3};
            break;
        case AudioEffectGroup::Squeeze:
            all = {squeeze1, squeeze2, squeeze3, squeeze4, squeeze5};
            break;
        case AudioEffectGroup::Steam:
            all = {steam1, steam2};
            break;
    }
    // Clips that failed to load are removed, so the random pick cannot land on null: without
    // freezing2, the Freezing group has two candidates.
    std::erase(all, nullptr);
    return all;
}

void AudioManager::PlaySfx(AudioEffectGroup group, float delay, float volume) {
    const std::vector<Clip> clips = GroupClips(group);
    if (clips.empty()) {
        // The message says that this type has no audio file and asks for a check. It is logged
        // even with the sound off, since the setting is read later, in the other overload.
        Log::Warning("当前类型没有音频文件，请检查");
        return;
    }
    // With three clips the valid indexes are 0 to 2, so this relies on Range leaving out its upper
    // bound.
    PlaySfx(clips[static_cast<std::size_t>(Random::Range(0, static_cast<int>(clips.size())))], delay, volume);
}

void AudioManager::ButtonClickAudio() {
    PlaySfx(buttonClick, 0.0f, 1.0f);
}

void AudioManager::PlayLoopSfx(const Clip& clip, float volume) {
    AudioSource* loop = Channel(srcLoopSfx, "srcLoopSfx");
    if (!loop) return;
    loop->SetClip(clip);
    loop->SetVolume(volume);
    loop->Play();
    // The clip is set and started even when muted, then paused, so the channel holds the requested
    // loop and not the earlier one.
    if (!SoundOn()) loop->Pause();
}

void AudioManager::PlayLoopSfx_gentleWave(const Clip& clip, const Clip& clip2, float volume) {
    AudioSource* wave = Channel(gentleWave, "gentleWave");
    AudioSource* bed = Channel(amibience, "amibience");
    // Read once, so both beds get the same answer.
    const bool on = SoundOn();
    for (auto [source, c] : {std::pair{wave, clip}, std::pair{bed, clip2}}) {
        if (!source) continue;
        source->SetClip(c);
        source->SetVolume(volume);
        source->Play();
        if (!on) source->Pause();
    }
}

void AudioManager::StopSfx(const Clip& clip) {
    if (AudioSource* sfx = Channel(srcSfx, "srcSfx")) {
        // The argument does not select what to stop: whatever the channel plays ends, and this
        // clip is left on it.
        sfx->SetClip(clip);
        sfx->Stop();
    }
}

void AudioManager::StopLoopSfx(const Clip& clip) {
    if (AudioSource* loop = Channel(srcLoopSfx, "srcLoopSfx")) {
        // As in StopSfx, the loop channel stops whatever it was playing; PauseLoopSfx leaves the
        // clip as it is.
        loop->SetClip(clip);
        loop->Stop();
    }
}

void AudioManager::PauseLoopSfx() {
    if (AudioSource* loop = Channel(srcLoopSfx, "srcLoopSfx")) loop->Pause();
}

Clip AudioManager::PlaySfxByName(const std::string& name, float /*volume*/) const {
    Clip found;
    // The walk has no early exit, so each match overwrites the last, and a later match without a
    // clip turns the result back to null. The volume is ignored.
    for (GameObject* root : Engine::Get().roots())
        for (AudioSource* source : root->GetComponentsInChildren<AudioSource>())
            if (source->gameObject()->name() == name) found = source->clip();
    return found;
}

Routine AudioManager::PlayLuckAudio() {
    // Local copies keep the loop valid across the waits, even if LoadClips refills luckAudios or
    // the manager goes away meanwhile.
    const std::vector<Clip> clips = luckAudios;
    const Handle<AudioSource> channel = srcSfx;
    for (const Clip& clip : clips) {
        if (!clip) continue;
        // The spin keeps its rhythm with the sound off; only the sound is left out.
        AudioSource* sfx = channel.get();
        // The handle is resolved again after each wait because the source may have gone; the
        // timing carries on without it.
        if (sfx && SoundOn()) sfx->PlayOneShot(clip);
        co_await WaitForSeconds{clip->length()};
    }
}

}  // namespace df
