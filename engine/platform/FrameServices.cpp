#include "engine/platform/FrameServices.h"

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/platform/AdNetwork.h"

namespace df {

int AttachFrameServices(Engine& engine) {
    // The game sees no touches or clicks while an ad covers the screen.
    engine.input().SetBlocker([] { return AdNetwork::Get().IsShowing(); });
    return engine.AddHook(FrameStage::Input, [](float) {
        float unscaledDt = Time::unscaledDeltaTime();
        AdNetwork::Get().Pump(unscaledDt);
        AudioBackend::Get().Update(unscaledDt);
    });
}

}  // namespace df
