#pragma once
// The whole store as one line of JSON (for --dump-store): keys sorted, ints as integers, floats as
// numbers in their shortest exact form (5.0, 0.1), strings as strings.

#include <string>

#include "engine/store/KeyValueStore.h"

namespace df {

std::string DumpStoreJson(const KeyValueStore& store);

}  // namespace df
