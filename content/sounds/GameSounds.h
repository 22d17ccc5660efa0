#pragma once
// Every sound clip the game names, synthesized on first use: the same samples on every run, all of
// them in a small fraction of a second. Clips are registered with Resources as AudioClip under
// "Audio/" + name; the turntable's clip sequence is "luckAudios/0", "luckAudios/1", ...

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace df {

class AudioClip;

class GameSounds {
  public:
    // Every clip name, the turntable sequence in order at the end.
    static const std::vector<std::string>& Names();
    // The turntable's sequence, in play order.
    static std::vector<std::string> LuckAudioNames();
    // Clips that loop (music and beds), which must join their start without a click.
    static const std::vector<std::string>& LoopNames();
    static std::string Path(const std::string& name) { return "Audio/" + name; }

    // The length in frames of a clip, found without synthesizing it; 0 for a name the game does not use.
    static std::size_t Frames(const std::string& name);
    // One clip; null for a name the game does not use.
    static std::shared_ptr<AudioClip> Make(const std::string& name);
    // Registers every clip, each synthesized when first asked for; returns how many.
    static int RegisterAll();
    // Synthesizes the registered clips on a worker thread so the first sounds find them ready.
    static void PrepareInBackground();
};

}  // namespace df
