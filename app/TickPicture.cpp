/*
 * Draws one frame offscreen from inside a session tick, through a render-stage hook that is
 * removed once the tick returns.
 */
#include "app/TickPicture.h"

#include "content/session/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "gfx/Screenshot.h"

namespace df {

std::optional<RgbaImage> TickAndDraw(GameSession& session, int width, int height, int samples) {
    Engine& engine = session.engine();
    std::optional<RgbaImage> picture;
    const int hook = engine.AddHook(FrameStage::Render, [&](float) {
        const int playWidth = Screen::width(), playHeight = Screen::height();
        Screen::SetSize(width, height);
        picture = RenderToImage(engine, samples);
        // Restored within the hook, so the rest of the tick already sees the play size again.
        Screen::SetSize(playWidth, playHeight);
    });
    session.Tick(true);
    engine.RemoveHook(hook);
    return picture;
}

}  // namespace df
