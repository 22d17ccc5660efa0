// A page that opens the browser store and reports what it found; asked to, it writes a known set of
// keys. web/lib/test/store_check.mjs loads it in headless Chromium across reloads and a killed browser.

#include <emscripten.h>

#include <climits>
#include <string>

#include "engine/store/IndexedDbStore.h"

using df::IndexedDbStore;

// The page's side of the report: what the store holds, each value with its type.
EM_JS(void, report_begin, (), { Module.found = {}; });
EM_JS(void, report_number, (const char* key, const char* type, double value), {
    Module.found[UTF8ToString(key)] = {type: UTF8ToString(type), value: value};
});
EM_JS(void, report_bytes, (const char* key, const char* bytes, int length), {
    Module.found[UTF8ToString(key)] = {type: 'string', bytes: Array.from(HEAPU8.slice(bytes, bytes + length))};
});
EM_JS(void, report_done, (int persistent, const char* problem), {
    var why = UTF8ToString(problem);
    Module.dfStore.idle().then(function() {
        return Module.dfStore.events().catch(function() { return null; });
    }).then(function(events) {
        Module.storeCheckDone({
            found: Module.found, persistent: !!persistent, problem: why, pending: Module.dfStore.pending(),
            acknowledged: Module.dfStore.acknowledged(), failed: Module.dfStore.failed(), events: events
        });
    });
});

namespace {

void Report(const IndexedDbStore& store) {
    report_begin();
    for (const auto& [key, value] : store.All()) {
        if (const int* i = std::get_if<int>(&value))
            report_number(key.c_str(), "int", *i);
        else if (const float* f = std::get_if<float>(&value))
            report_number(key.c_str(), "float", static_cast<double>(*f));
        else
            report_bytes(key.c_str(), std::get<std::string>(value).data(),
                         static_cast<int>(std::get<std::string>(value).size()));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string phase = argc > 1 ? argv[1] : "read";
    IndexedDbStore store;
    Report(store);
    if (phase == "write") {
        store.SetInt("GameLevel", 2);
        store.SetInt("Lowest", INT_MIN);
        store.SetFloat("Volume", 0.3f);  // not a double's 0.3: the float's own bits must come back
        store.SetString("Name", "popsicle \xE5\x86\xB0\xE6\xA3\x8D");
        store.SetString("Raw", std::string("a\0b\xFF", 4));  // bytes, not text
        store.SetString("Shape", "text first");
        store.SetInt("Shape", 5);  // a key holds the type it was set last
        store.SetInt("Gone", 1);
        store.DeleteKey("Gone");
        for (int i = 0; i <= 100; ++i) store.SetInt("Count", i);  // the last write wins
        store.AppendEvent("web", "level_start", "1");
        store.AppendEvent("web", "\xE5\xAE\x8C\xE6\x88\x90", "3");
    } else if (phase == "more") {
        store.SetInt("AfterReload", 42);
        store.SetString("Name", "renamed");
    } else if (phase == "clear") {
        store.DeleteAll();
        store.SetInt("Fresh", 1);
    }
    report_done(store.persistent() ? 1 : 0, store.problem().c_str());
    return 0;
}
