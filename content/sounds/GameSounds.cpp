/*
 * Synthesizes the game's sound clips from small recipes, each of which fills a SynthBuffer with
 * notes, noise, bells and crackles. One table pairs every clip name with its recipe, and the name
 * list and the lookup map are both derived from it. Registration stores a clip with its length and
 * a callback; when the samples are wanted, the callback runs the recipe, fades the clips that do
 * not loop, sets the level and converts the result. Background preparation loads the registered
 * clips and works through them on a thread, so registration has to come first.
 */
#include "content/sounds/GameSounds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <thread>

#include "content/sounds/Synth.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"

namespace df {
namespace {

using Maker = std::function<SynthBuffer()>;

// Note frequencies of the equal-tempered scale, A4 = 440 Hz; n is semitones from A4.
float Hz(int n) {
    // Twelve semitones double the frequency: n = 12 gives 880 Hz, and C4 at -9 gives about 261.6
    // Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(n) / 12.0f);
}
// These are semitone offsets, not frequencies, so adding 12 moves a note up an octave and every
// value must pass through Hz.
constexpr int C4 = -9, D4 = -7, E4 = -5, F4 = -4, G4 = -2, A4 = 0, C5 = 3, D5 = 5, E5 = 7, G5 = 10, A5 = 12,
              C6 = 15, E6 = 19, G6 = 22;

SynthBuffer ButtonClick() {
    // The second argument seeds the buffer's random numbers. Every clip here has a seed of its
    // own; give a new clip an unused one, or its noise will follow the same random sequence as
    // another's.
    SynthBuffer b(0.08f, 11);
    b.Note(0, 0.07f, 1900, 0.6f, 0.012f, Wave::Sine, 1500, 0.001f);
    b.Noise(0, 0.02f, 0.4f, 0.0005f, 0.004f, 4000, 0, true);
    return b;
}

SynthBuffer CloseBox() {
    SynthBuffer b(0.4f, 12);
    b.Note(0, 0.35f, 110, 0.8f, 0.08f, Wave::Sine, 55, 0.002f);
    b.Noise(0, 0.12f, 0.5f, 0.001f, 0.025f, 1800, 600);
    b.Noise(0.005f, 0.03f, 0.3f, 0.0005f, 0.006f, 5000, 0, true);
    return b;
}

SynthBuffer ShowModel() {
    SynthBuffer b(0.7f, 13);
    b.Bell(0, Hz(E5), 0.5f, 0.12f);
    b.Bell(0.09f, Hz(A5), 0.5f, 0.14f);
    b.Noise(0, 0.25f, 0.08f, 0.05f, 0.08f, 6000, 9000, true);
    return b;
}

SynthBuffer MouldShake() {
    SynthBuffer b(0.55f, 14);
    for (int i = 0; i < 6; ++i) {
        // Six knocks 0.08 s apart, each late by up to 0.015 s so they do not sound mechanical. The
        // delay comes from the buffer's own generator and so repeats on each run. The last knock
        // ends by 0.475 s, inside the 0.55 s buffer.
        const float at = 0.08f * static_cast<float>(i) + b.random().Range(0, 0.015f);
        b.Noise(at, 0.06f, 0.7f, 0.001f, 0.012f, 1400, 0, true, 0.6f);
        b.Note(at, 0.05f, 220 + 30.0f * static_cast<float>(i % 2), 0.2f, 0.015f);
    }
    return b;
}

// Variants 0 to 2 grow longer and denser: 0.8, 1.0 and 1.2 s with 40, 60 and 80 crackles. The
// seeds run from 20 to 22.
SynthBuffer Freezing(int variant) {
    SynthBuffer b(0.8f + 0.2f * static_cast<float>(variant), 20 + static_cast<std::uint32_t>(variant));
    // Ice forming: sparse sharp crackles over a cold hiss.
    b.Noise(0, b.seconds(), 0.12f, 0.15f, 0.5f, 7000, 9000, true);
    b.Crackle(0, b.seconds() * 0.8f, 40 + 20 * variant, 0.9f, 3000 + 1500.0f * static_cast<float>(variant),
              0.003f);
    return b;
}

// Variants 0 to 4 last from 0.3 to 0.5 s. The starting pitch climbs from 180 to 280 and the end of
// the glide from 110 to 150, so each squeeze sounds a little higher than the one before.
SynthBuffer Squeeze(int variant) {
    const float v = static_cast<float>(variant);
    SynthBuffer b(0.3f + 0.05f * v, 30 + static_cast<std::uint32_t>(variant));
    // A soft squish: a low gliding tone in wet low-passed noise.
    b.Note(0, b.seconds(), 180 + 25 * v, 0.5f, 0.12f, Wave::Triangle, 110 + 10 * v, 0.02f);
    b.Noise(0, b.seconds(), 0.6f, 0.02f, 0.1f, 500 + 80 * v, 250, true, 0.7f);
    return b;
}

SynthBuffer Steam(int variant) {
    SynthBuffer b(1.4f + 0.3f * static_cast<float>(variant), 40 + static_cast<std::uint32_t>(variant));
    b.Noise(0, b.seconds(), 0.7f, 0.12f, 0.6f, 5000 + 1500.0f * static_cast<float>(variant), 3000, true,
            0.1f);
    return b;
}

SynthBuffer ShakeNut() {
    SynthBuffer b(1.0f, 50);
    b.Crackle(0, 0.95f, 70, 0.8f, 2500, 0.005f);
    return b;
}

SynthBuffer Rattle(float seconds, int count, float cutoff, std::uint32_t seed) {
    SynthBuffer b(seconds, seed);
    // The crackles stop at nine tenths of the length, leaving room for the last one to die away.
    b.Crackle(0, seconds * 0.9f, count, 0.8f, cutoff, 0.004f);
    return b;
}

SynthBuffer Stir() {
    SynthBuffer b(1.2f, 51);
    b.Noise(0, 1.2f, 0.8f, 0.05f, 2.0f, 700, 900, true, 0.5f);
    b.Swell(0.4f, 0.7f);
    return b;
}

SynthBuffer SmallFire1() {
    SynthBuffer b(1.0f, 52);
    b.Noise(0, 1.0f, 0.8f, 0.25f, 0.5f, 300, 2500);
    b.Crackle(0.2f, 0.7f, 12, 0.5f, 2000);
    return b;
}

SynthBuffer SmallFire2() {
    SynthBuffer b(2.3f, 53);
    // The decay of 100 s is far longer than the clip, so the roar stays practically level and its
    // end matches its beginning.
    b.Noise(0, 2.3f, 0.6f, 0.001f, 100.0f, 350, 350, false, 0.2f);
    b.Crackle(0, 2.3f, 30, 0.6f, 1800);
    // Comes after the noise and the crackles so that both are blended across the join.
    b.LoopCrossfade(0.3f);
    return b;
}

SynthBuffer OpenFire() {
    SynthBuffer b(0.9f, 54);
    b.Noise(0, 0.9f, 0.9f, 0.03f, 0.3f, 2500, 400);
    b.Note(0, 0.6f, 90, 0.4f, 0.2f, Wave::Sine, 50, 0.02f);
    return b;
}

SynthBuffer CutSnapperBake() {
    SynthBuffer b(0.3f, 55);
    b.Noise(0, 0.25f, 0.8f, 0.002f, 0.05f, 3500, 1500, true, 0.4f);
    b.Crackle(0, 0.15f, 10, 0.5f, 4500);
    return b;
}

// Three bites start at 0, 0.17 and 0.34 s. The cutoff sets how crisp they are: the popsicle passes
// 2600 and the taiyaki a duller 1200, and both the noise sweep and the crackles scale with it.
SynthBuffer Eat(float cutoff, std::uint32_t seed) {
    SynthBuffer b(0.6f, seed);
    for (int i = 0; i < 3; ++i) {
        const float at = 0.17f * static_cast<float>(i);
        b.Noise(at, 0.12f, 0.8f, 0.003f, 0.03f, cutoff, cutoff * 0.5f, true, 0.3f);
        b.Crackle(at, 0.05f, 5, 0.4f, cutoff * 1.5f);
    }
    return b;
}

SynthBuffer Victory() {
    SynthBuffer b(1.8f, 60);
    const int notes[] = {C5, E5, G5, C6};
    for (int i = 0; i < 4; ++i) {
        const float at = 0.12f * static_cast<float>(i);
        // The first three notes are short steps 0.12 s apart and the fourth is held. It starts at
        // 0.36 s, which is why the two low notes below start there too. The longest part ends at
        // 1.66 s, within the 1.8 s buffer.
        const float held = i == 3 ? 1.2f : 0.3f;
        b.Note(at, held, Hz(notes[i]), 0.35f, i == 3 ? 0.5f : 0.15f, Wave::SoftSquare, 0, 0.008f);
        b.Bell(at, Hz(notes[i] + 12), 0.15f, 0.12f);
    }
    b.Note(0.36f, 1.3f, Hz(C4), 0.3f, 0.6f, Wave::Triangle);
    b.Note(0.36f, 1.3f, Hz(G4), 0.2f, 0.6f, Wave::Triangle);
    return b;
}

SynthBuffer Sparkle(const std::vector<int>& notes, std::uint32_t seed) {
    // The length is fixed at one second however many notes are passed. Four notes start their last
    // bell at 0.21 s; a much longer list would run out of room.
    SynthBuffer b(1.0f, seed);
    for (std::size_t i = 0; i < notes.size(); ++i)
        b.Bell(0.07f * static_cast<float>(i), Hz(notes[i]), 0.4f, 0.12f);
    b.Noise(0, 0.6f, 0.15f, 0.02f, 0.2f, 8000, 12000, true, 0.2f);
    return b;
}

SynthBuffer Upgrade() {
    SynthBuffer b(0.8f, 62);
    b.Note(0, 0.35f, 300, 0.35f, 0.3f, Wave::Triangle, 900, 0.01f);
    // The first bell enters at 0.3 s, just before the rising slide ends at 0.35 s, so there is no
    // gap between them.
    b.Bell(0.3f, Hz(G5), 0.45f, 0.15f);
    b.Bell(0.38f, Hz(C6), 0.4f, 0.18f);
    return b;
}

SynthBuffer FlyCoin() {
    SynthBuffer b(0.8f, 63);
    for (int i = 0; i < 5; ++i) {
        const float at = 0.08f * static_cast<float>(i) + b.random().Range(0, 0.02f);
        b.Bell(at, Hz(i % 2 ? E6 + 2 : G6), 0.3f, 0.06f);
    }
    return b;
}

// The turntable: one tick per clip, each clip longer than the last, about six seconds in all.
SynthBuffer LuckTick(int index) {
    // The tick itself takes only the first 0.05 s; the rest of the buffer is a pause. Played end
    // to end, clips of 0.3 to 1.0 s therefore sound like a wheel slowing down, 5.2 s for the
    // eight, while the pitch drops from 2400 to 1840.
    const float length = 0.3f + 0.1f * static_cast<float>(index);
    SynthBuffer b(length, 70 + static_cast<std::uint32_t>(index));
    b.Note(0, 0.05f, 2400 - 80.0f * static_cast<float>(index), 0.6f, 0.01f, Wave::Sine, 0, 0.0005f);
    b.Noise(0, 0.02f, 0.4f, 0.0003f, 0.004f, 5000, 0, true);
    return b;
}
// Shared by the clip table and LuckAudioNames, so the two stay in step. The seeds start at 70, and
// an eleventh clip would reach 80, the seed of the music.
constexpr int kLuckClips = 8;

SynthBuffer Zhanjiang() {
    SynthBuffer b(0.7f, 64);
    b.Note(0, 0.6f, 140, 0.5f, 0.25f, Wave::Sine, 80, 0.03f);
    b.Noise(0, 0.6f, 0.6f, 0.04f, 0.2f, 400, 200, true, 0.8f);
    return b;
}

// A gentle loop in C: C - Am - F - G, one bar each at 96 beats a minute, pad, bass and a
// pentatonic melody. Note tails wrap round to the start, so the loop is seamless.
SynthBuffer Bgm() {
    // A beat is 0.625 s, so eight bars of four beats make a loop of exactly 20 s. The four chords
    // go round twice while the 32 melody notes, one per beat, go round once.
    constexpr float beat = 60.0f / 96.0f;
    constexpr int bars = 8;
    SynthBuffer b(beat * 4 * bars, 80);
    const int roots[] = {C4 - 12, A4 - 24, F4 - 12, G4 - 12};
    const int chords[4][3] = {{C4, E4, G4}, {A4 - 12, C4, E4}, {F4 - 12, A4 - 12, C4}, {G4 - 12, D4, G4}};
    const int melody[] = {E5, G5, A5, G5, E5, D5, C5, D5, E5, C5, A4, C5, D5, E5, D5, C5,
                          G5, E5, D5, C5, A4, C5, D5, E5, C5, A4, G4, A4, C5, D5, C5, G4};
    for (int bar = 0; bar < bars; ++bar) {
        const int c = bar % 4;
        const float t0 = static_cast<float>(bar) * beat * 4;
        // The pad is held for 4.2 beats to overlap the next chord. In the last bar that overhang
        // passes the end of the buffer, and the final true carries it round to the start.
        for (int note : chords[c]) b.Note(t0, beat * 4.2f, Hz(note), 0.07f, 3.0f, Wave::Sine, 0, 0.25f, true);
        b.Note(t0, beat * 1.8f, Hz(roots[c]), 0.22f, 0.6f, Wave::Triangle, 0, 0.01f, true);
        // The bass moves to the fifth, seven semitones above the root, on the third beat.
        b.Note(t0 + beat * 2, beat * 1.8f, Hz(roots[c] + 7), 0.16f, 0.6f, Wave::Triangle, 0, 0.01f, true);
        for (int k = 0; k < 4; ++k) {
            const int m = melody[(bar * 4 + k) % 32];
            b.Note(t0 + beat * static_cast<float>(k), beat * 1.4f, Hz(m), 0.14f, 0.35f, Wave::Triangle, 0,
                   0.005f, true);
            b.Bell(t0 + beat * static_cast<float>(k), Hz(m + 12), 0.03f, 0.1f, true);
        }
    }
    return b;
}

SynthBuffer GentleWave() {
    SynthBuffer b(8.6f, 81);
    b.Noise(0, 8.6f, 0.8f, 0.001f, 1000.0f, 600, 600, false, 0.1f);
    b.Noise(0, 8.6f, 0.25f, 0.001f, 1000.0f, 2500, 2500, true, 0.1f);
    b.Swell(4.0f, 0.8f);
    // 8.6 s less the 0.6 s crossfade leaves 8.0 s, two full swells of 4.0 s, so the level is at
    // the same point of its swing where the loop joins. Keep that relation when changing any of
    // the three numbers.
    b.LoopCrossfade(0.6f);
    return b;
}

SynthBuffer Ambience() {
    SynthBuffer b(8.5f, 82);
    b.Noise(0, 8.5f, 0.4f, 0.001f, 1000.0f, 250, 250, false, 0.1f);
    // One swell of 8.0 s spans the 8.5 s less the 0.5 s crossfade. The chirps lie between 1.1 and
    // 6.42 s, clear of both ends, so none is caught in the blend.
    b.Swell(8.0f, 0.3f);
    // A few distant birds.
    const float chirps[] = {1.1f, 1.35f, 4.2f, 4.4f, 4.6f, 6.3f};
    for (float at : chirps) b.Note(at, 0.12f, 2800, 0.05f, 0.05f, Wave::Sine, 3600, 0.01f);
    b.LoopCrossfade(0.5f);
    return b;
}

// Every clip the game names with its maker, in the order they are registered and prepared; the
// turntable sequence comes last.
const std::vector<std::pair<std::string, Maker>>& Clips() {
    // Built once on first use and constant afterwards. Initialization of a local static is thread
    // safe, which matters because recipes are also looked up from the worker thread.
    static const std::vector<std::pair<std::string, Maker>> clips = [] {
        std::vector<std::pair<std::string, Maker>> c;
        auto add = [&c](std::string name, Maker make) { c.emplace_back(std::move(name), std::move(make)); };
        add("bgm", Bgm);
        add("gentleWaveClip", GentleWave);
        add("amibienceClip", Ambience);
        add("buttonClick", ButtonClick);
        add("closeBox", CloseBox);
        add("showModel", ShowModel);
        add("mouldShake", MouldShake);
        // Names count from 1 and variants from 0, so "freezing1" is variant 0. The index is
        // captured by value because the recipe runs long after the loop has ended.
        for (int i = 1; i <= 3; ++i) add("freezing" + std::to_string(i), [i] { return Freezing(i - 1); });
        for (int i = 1; i <= 5; ++i) add("squeeze" + std::to_string(i), [i] { return Squeeze(i - 1); });
        for (int i = 1; i <= 2; ++i) add("steam" + std::to_string(i), [i] { return Steam(i - 1); });
        add("shakeNut", ShakeNut);
        add("stir", Stir);
        add("smallFire1", SmallFire1);
        add("smallFire2", SmallFire2);
        add("openFire", OpenFire);
        add("cutSnapperBakeSfx", CutSnapperBake);
        add("eat_popsicle", [] { return Eat(2600, 56); });
        add("eat_taiyaki", [] { return Eat(1200, 57); });
        add("victory", Victory);
        add("perfectUISfx", [] { return Sparkle({C6, E6, G6, C6 + 12}, 61); });
        add("upgrade", Upgrade);
        add("flyCoinSfx", FlyCoin);
        add("shakeMDou", [] { return Rattle(0.35f, 18, 1500, 66); });
        add("shakeCaoMei", [] { return Rattle(0.35f, 10, 900, 67); });
        add("zhanjiang", Zhanjiang);
        add("perfect", [] { return Sparkle({G5, C6, E6, G6}, 65); });
        for (int i = 0; i < kLuckClips; ++i)
            add("luckAudios/" + std::to_string(i), [i] { return LuckTick(i); });
        return c;
    }();
    return clips;
}

const std::map<std::string, Maker>& Makers() {
    // The map keeps only the first of two equal keys, while Names would list both, so clip names
    // must be unique.
    static const std::map<std::string, Maker> makers(Clips().begin(), Clips().end());
    return makers;
}

}  // namespace

const std::vector<std::string>& GameSounds::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [name, make] : Clips()) n.push_back(name);
        return n;
    }();
    return names;
}

// Forms the names in the same way as the clip table; a change of prefix must be made in both
// places.
std::vector<std::string> GameSounds::LuckAudioNames() {
    std::vector<std::string> names;
    for (int i = 0; i < kLuckClips; ++i) names.push_back("luckAudios/" + std::to_string(i));
    return names;
}

// Make consults this list to leave the ends of a clip alone. A clip belongs here only if its
// recipe already joins up, by wrapping its notes as the music does or by ending with a crossfade.
const std::vector<std::string>& GameSounds::LoopNames() {
    static const std::vector<std::string> names = {"bgm", "gentleWaveClip", "amibienceClip", "smallFire2"};
    return names;
}

std::size_t GameSounds::Frames(const std::string& name) {
    auto it = Makers().find(name);
    if (it == Makers().end()) return 0;
    // While this object is alive, buffers only work out their size, so the recipe below runs
    // without producing sound. It must be declared before the call and stay in scope until the
    // size has been read.
    SynthBuffer::Sizing sizing;
    return it->second().size();
}

std::shared_ptr<AudioClip> GameSounds::Make(const std::string& name) {
    auto it = Makers().find(name);
    if (it == Makers().end()) return nullptr;
    SynthBuffer buffer = it->second();
    const bool loops = std::find(LoopNames().begin(), LoopNames().end(), name) != LoopNames().end();
    // A loop must not be faded, as the dip at its ends would be heard on every pass. Other clips
    // get a very short fade at both ends so they do not start or stop with a click.
    if (!loops) buffer.Fade(0.002f, 0.01f);
    // Runs after the fade so the level is set on the final shape. Loops are kept at 0.7 against
    // 0.85, which lets the short effects stand out above them.
    buffer.Normalize(name == "bgm" || loops ? 0.7f : 0.85f);
    return buffer.ToClip(name);
}

int GameSounds::RegisterAll() {
    // Synthesis waits until a clip's samples are first asked for: each clip draws from its own seed, so
    // the samples are the same whenever (and on whichever thread) it is made. Its length is known at
    // once, so a run without sound (headless) never synthesizes.
    int count = 0;
    for (const auto& name : Names()) {
        // The callback keeps its own copy of the name. The length registered here comes from
        // Frames and must agree with the buffer Make later returns; the 1 is a single channel.
        Resources::Add<AudioClip>(Path(name), std::make_shared<AudioClip>(name, [name] { return Make(name); },
                                                                          Frames(name), SynthBuffer::kRate, 1));
        ++count;
    }
    return count;
}

void GameSounds::PrepareInBackground() {
#ifdef DF_WEB
    // The page has one thread: each clip is made on first use.
    return;
#else
    // The clips are fetched on the calling thread, so the worker never touches Resources. Names
    // with nothing registered are skipped, and calling this before RegisterAll would leave the
    // worker with nothing to do.
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const auto& name : Names())
        if (auto clip = Resources::Load<AudioClip>(Path(name))) clips.push_back(std::move(clip));
    // Joined at exit, after the clip in hand; what is left is made on first use.
    static std::jthread worker;
    // A repeated call first stops the earlier worker and waits for it. That wait can last as long
    // as one clip takes, since the stop request is only looked at between clips.
    if (worker.joinable()) worker.request_stop(), worker.join();
    // The list moves into the thread's function, whose shared pointers keep the clips alive while
    // it works.
    worker = std::jthread([clips = std::move(clips)](std::stop_token stop) {
        for (const auto& clip : clips) {
            if (stop.stop_requested()) return;
            clip->Prepare();
        }
    });
#endif
}

}  // namespace df
