#pragma once
// "dessert-factory export-obj --level N [--seed S] [--at S] FILE": for designers, the cone's cream tube
// as Wavefront OBJ text. Plays cone level N headless with the built-in player and writes the tube as it
// is at game time S, or when the spiral is complete.

#include <string>
#include <vector>

namespace df {

// args are the arguments after "export-obj". Exit codes: 0 written, 1 bad usage (a level that is not a
// cone level included), 2 data error, 4 the run could not go on (or the tube could not be written).
int RunExportObj(const std::vector<std::string>& args);

const char* ExportObjUsage();

}  // namespace df
