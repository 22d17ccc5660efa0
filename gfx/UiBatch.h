#pragma once
// The interface's triangles in screen pixels, gathered into one buffer and drawn in as few calls as
// the texture and clip changes allow. Bottom-first order is kept: nothing is reordered.

#include <vector>

#include "engine/core/Math.h"
#include "gfx/GlProgram.h"

namespace df {

struct RenderStats;

struct UiVertex {
    Vec2 position;  // screen pixels, origin bottom left
    Vec2 uv;
    Color color;
};

// A clip rectangle in screen pixels; an empty one (width 0) clips nothing.
struct UiClip {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const UiClip&) const = default;
};

class UiBatch {
  public:
    UiBatch() = default;
    ~UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    bool Init();
    void Begin(int width, int height);
    // Triangles (three vertices each) with a texture; alphaOnly for glyph atlases.
    void Add(unsigned texture, bool alphaOnly, const UiClip& clip, const std::vector<UiVertex>& triangles);
    // A quad from four corners in order (bottom-left, top-left, top-right, bottom-right).
    void Quad(unsigned texture, bool alphaOnly, const UiClip& clip, const Vec2 corners[4], const Vec2 uvs[4],
              const Color& color);
    void End(RenderStats& stats);

  private:
    struct Run {
        unsigned texture;
        bool alphaOnly;
        UiClip clip;
        std::size_t first, count;
    };
    GlProgram program_;
    unsigned vao_ = 0, vbo_ = 0;
    std::vector<UiVertex> vertices_;
    std::vector<Run> runs_;
    int width_ = 0, height_ = 0;
};

}  // namespace df
