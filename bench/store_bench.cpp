// Durable sets per second on the SQLite store (each set its own committed transaction).

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/store/SqliteStore.h"

namespace {

// Owns a new folder and the database in it; each call of a benchmark function makes its own, so no
// run starts on another's rows.
class TempStore {
public:
    TempStore() {
        // mkdtemp overwrites the six X's in place, so the pattern has to be a mutable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "df-store-bench-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        store_ = std::make_unique<df::SqliteStore>((folder_ / "player.db").string());
    }
    ~TempStore() {
        // The store goes first, so its file is not deleted under it; the error_code overload keeps
        // a failed removal from throwing out of the destructor.
        store_.reset();
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    df::SqliteStore& store() { return *store_; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<df::SqliteStore> store_;
};

// The game's keys: a few dozen, rewritten over and over.
std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < 64; ++i) keys.push_back("GameTasteWater" + std::to_string(i));
    return keys;
}

void BM_DurableSetInt(benchmark::State& state) {
    TempStore temp;
    auto keys = Keys();
    int i = 0;
    for (auto _ : state) {
        // The value is the running count, so a lap never repeats what a key holds: key 0 takes 0,
        // then 64.
        temp.store().SetInt(keys[static_cast<std::size_t>(i) % keys.size()], i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
// Wall time, since CPU time would leave out the waits on the disk.
BENCHMARK(BM_DurableSetInt)->MinTime(2.0)->UseRealTime();

void BM_DurableSetString(benchmark::State& state) {
    TempStore temp;
    auto keys = Keys();
    const std::string value = "1,0,1,1,0,0,1,0,1,1,1,0,0,1";
    int i = 0;
    for (auto _ : state) {
        temp.store().SetString(keys[static_cast<std::size_t>(i++) % keys.size()], value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DurableSetString)->MinTime(2.0)->UseRealTime();

void BM_GetInt(benchmark::State& state) {
    TempStore temp;
    auto keys = Keys();
    // Filled before the timing, so each read finds a stored value: key 63 holds 63.
    for (std::size_t k = 0; k < keys.size(); ++k) temp.store().SetInt(keys[k], static_cast<int>(k));
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(temp.store().GetInt(keys[static_cast<std::size_t>(i++) % keys.size()]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt);

}  // namespace
