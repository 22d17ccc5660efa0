#pragma once
// What a camera on the screen shows where nothing of the scene is: instead of its bare background
// colour, a designed backdrop in that colour (a glow behind the middle, slowly turning soft rays,
// darker corners), so the show-off and flight shots stand on a stage rather than in an empty fill.

#include "engine/core/Math.h"
#include "gfx/GlProgram.h"

namespace df {

struct RenderStats;

class GlBackdrop {
  public:
    GlBackdrop() = default;
    ~GlBackdrop();
    GlBackdrop(const GlBackdrop&) = delete;
    GlBackdrop& operator=(const GlBackdrop&) = delete;

    bool Init();
    // Over the bound viewport where the depth is still the cleared far plane (after the opaque
    // scene, so covered pixels cost nothing); no depth written. `seconds` turns the rays.
    void Draw(const Color& background, float aspect, float seconds, RenderStats& stats);

  private:
    GlProgram program_;
    unsigned vao_ = 0;
    bool failed_ = false;
};

}  // namespace df
