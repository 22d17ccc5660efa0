#pragma once
// "dessert-factory --headless --contact-sheet FILE [--lang L] [--size WxH]": the built-in player plays
// the first five levels and one PNG shows numbered thumbnails of fixed moments of every phase (the
// first frame of each phase and frames spread inside it), so a change to the look is reviewed at a
// glance. The run is played twice with the same seed: once to learn the phases' times, once to draw.

#include <string>
#include <vector>

namespace df {

bool WantsContactSheet(const std::vector<std::string>& args);

// args are the options after "--headless". Exit codes: 1 bad usage, 4 the run could not go on (the
// built-in player stopped, no GL context, the file cannot be written, the second play went otherwise).
int RunContactSheet(const std::vector<std::string>& args);

const char* ContactSheetUsage();

}  // namespace df
