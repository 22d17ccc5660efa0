#pragma once

#include <string>
#include <vector>

namespace df {

// `dessert-factory validate [FILE]`: args are the words after "validate". Prints one line per problem
// of the game data file (default: the shipped one); returns 0 when there is none, 1 when there are
// problems, 2 when the file cannot be read or parsed.
int RunValidateCommand(const std::vector<std::string>& args);

// The shipped game data file: beside the executable first, then in the source tree.
std::string ShippedGameDataFile();

}  // namespace df
