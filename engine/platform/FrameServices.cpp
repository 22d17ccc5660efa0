#include "engine/platform/FrameServices.h"

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/platform/AdNetwork.h"

namespace df {

int AttachFrameServices(Engine& engine) {
    return engine.AddHook(FrameStage::Input, [](float) {
        float unscaledDt = Time::unscaledDeltaTime();
        AdNetwork::Get().Pump(unscaledDt);
        AudioBackend::Get().Update(unscaledDt);
    });
}

}  // namespace df
