// The libFuzzer side of the fuzz build: one binary for every target, the target chosen by
// DF_FUZZ_TARGET (the names are the folders of tests/fuzz/corpus/). In the replay test binary these
// two functions are linked but never called.

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tests/fuzz/FuzzTargets.h"

namespace {

df::fuzz::Entry chosen = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* name = std::getenv("DF_FUZZ_TARGET");
    for (const auto& target : df::fuzz::Targets())
        if (name && std::string_view(name) == target.name) chosen = target.entry;
    if (chosen) return 0;
    std::fprintf(stderr, "df-fuzz: set DF_FUZZ_TARGET to one of:");
    for (const auto& target : df::fuzz::Targets()) std::fprintf(stderr, " %s", target.name);
    std::fprintf(stderr, "\n");
    std::exit(1);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return chosen(data, size);
}
