#pragma once

#include <string>

#include "engine/store/KeyValueStore.h"

namespace df {

// The whole store as one JSON object on one line: keys sorted, ints as integers, floats as the
// shortest number that reads back as the same float, strings as strings. Same store, same bytes.
std::string DumpStoreJson(const KeyValueStore& store);

}  // namespace df
