#pragma once
// Entry points that feed one input to one of the game's readers of outside text. libFuzzer calls them
// in the fuzz build; the corpus replay test calls them with every saved input in the normal build, so
// an input that once crashed stays a test.
//
// Each returns 0. A broken promise between two readers (the validator passes what the loader refuses,
// a parsed colour that is not a number) aborts with a message, as a sanitizer finding does.

#include <cstddef>
#include <cstdint>
#include <span>

namespace df::fuzz {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);

struct Target {
    const char* name;  // also the folder of its corpus under tests/fuzz/corpus/
    Entry entry;
};

// The game data file: the validator and the loader on the same text, then every record reader the
// validator vouches for.
int DataFile(const std::uint8_t* data, std::size_t size);
// A mould's pour layout ("regionType;x:z,...;time,...;total;highlight,...").
int ModelParamText(const std::uint8_t* data, std::size_t size);
// A level's taste order ("4,1,4") and the readers that count or parse it.
int TasteOrderText(const std::uint8_t* data, std::size_t size);
// Colour texts: "r,g,b" floats and HTML colours.
int ColourText(const std::uint8_t* data, std::size_t size);
// A language table, loaded and looked up through the game's text lookup.
int LanguageTable(const std::uint8_t* data, std::size_t size);
// A headless script, parsed and played against a stand-in game for a bounded number of ticks.
int ScriptText(const std::uint8_t* data, std::size_t size);
// The bytes as the player's store file: opened, read, written and opened again.
int StoreFile(const std::uint8_t* data, std::size_t size);

std::span<const Target> Targets();

}  // namespace df::fuzz
