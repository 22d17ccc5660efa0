#include "gfx/web/BrowserServices.h"

#include <emscripten.h>

#include "engine/store/IndexedDbStore.h"

namespace df {
namespace {

class BrowserUrlOpener : public UrlOpener {
  protected:
    bool Launch(const std::string& url) override {
        // noopener: the new page gets no handle on this one.
        return EM_ASM_INT({ return window.open(UTF8ToString($0), "_blank", "noopener") ? 1 : 0; }, url.c_str()) != 0;
    }
};

class BrowserHaptics : public HapticsBackend {
  public:
    void Perform(HapticLevel level) override {
        const int ms = level == HapticLevel::Light ? 20 : level == HapticLevel::Medium ? 40 : 70;
        // Before the first touch the browser refuses (with a console line each time): not asked then.
        EM_ASM({
            if (navigator.vibrate && (!navigator.userActivation || navigator.userActivation.hasBeenActive))
                navigator.vibrate($0);
        }, ms);
    }
};

}  // namespace

std::unique_ptr<KeyValueStore> MakeBrowserStore() {
    return std::make_unique<IndexedDbStore>();
}

std::uint32_t BrowserSeed() {
    const double r = EM_ASM_DOUBLE({
        var a = new Uint32Array(1);
        crypto.getRandomValues(a);
        return a[0];
    });
    return static_cast<std::uint32_t>(r);
}

std::unique_ptr<UrlOpener> MakeBrowserUrlOpener() {
    return std::make_unique<BrowserUrlOpener>();
}

std::unique_ptr<HapticsBackend> MakeBrowserHaptics() {
    return std::make_unique<BrowserHaptics>();
}

}  // namespace df
