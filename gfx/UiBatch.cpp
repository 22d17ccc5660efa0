/*
 * Gathers interface triangles into one CPU array and draws them with one upload per frame. Init
 * needs a current GL context and must succeed before End draws anything. Each frame then goes
 * Begin, any number of Add or Quad calls, and End. Runs are consecutive slices of the array that
 * share a texture, mode and clip, and they are drawn in the order they were added.
 */
#include "gfx/UiBatch.h"

#include <cstddef>

#include "gfx/GlFunctions.h"
#include "gfx/GlRenderer.h"
#include "gfx/Shaders.h"

namespace df {

using namespace gl;

UiBatch::~UiBatch() {
    // Without a context there is nothing to delete the GL objects from.
    if (!gl::HasContext()) return;
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
}

bool UiBatch::Init() {
    if (!program_.Build("Interface", shaders::kUiVertex, shaders::kUiFragment)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    // The vertex array records the buffer bound at this moment, so the buffer has to be bound
    // before the attributes are set.
    FloatAttribute(0, 2, stride, offsetof(UiVertex, position));
    FloatAttribute(1, 2, stride, offsetof(UiVertex, uv));
    FloatAttribute(2, 4, stride, offsetof(UiVertex, color));
    glBindVertexArray(0);
    return true;
}

void UiBatch::Begin(int width, int height) {
    width_ = width;
    height_ = height;
    vertices_.clear();
    runs_.clear();
}

void UiBatch::Add(unsigned texture, bool alphaOnly, const UiClip& clip,
                  const std::vector<UiVertex>& triangles) {
    if (triangles.empty()) return;
    // Only the last run can grow, which keeps the painting order: textures A, A, B, A make three
    // runs, not two.
    if (runs_.empty() || runs_.back().texture != texture || runs_.back().alphaOnly != alphaOnly ||
        !(runs_.back().clip == clip))
        runs_.push_back({texture, alphaOnly, clip, vertices_.size(), 0});
    vertices_.insert(vertices_.end(), triangles.begin(), triangles.end());
    runs_.back().count += triangles.size();
}

void UiBatch::Quad(unsigned texture, bool alphaOnly, const UiClip& clip, const Vec2 c[4], const Vec2 uv[4],
                   const Color& color) {
    Add(texture, alphaOnly, clip,
        {{c[0], uv[0], color},
         {c[1], uv[1], color},
         {c[2], uv[2], color},
         {c[0], uv[0], color},
         {c[2], uv[2], color},
         {c[3], uv[3], color}});
}

// Draws the gathered runs without clearing them; Begin does that. Depth testing and culling are
// left off afterwards.
void UiBatch::End(RenderStats& stats) {
    if (runs_.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up in the target: 0.5 drawn over 0 stores
    // 0.5, where the colour factors would store 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    program_.Set("uScreenSize", Vec2(static_cast<float>(width_), static_cast<float>(height_)));
    program_.Set("uTexture", 0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const Run& run : runs_) {
        if (run.clip.width > 0 && run.clip.height > 0) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(run.clip.x), static_cast<GLint>(run.clip.y),
                      static_cast<GLsizei>(run.clip.width + 0.5f),
                      static_cast<GLsizei>(run.clip.height + 0.5f));
        } else {
            // The previous run may have left the scissor on, so an unclipped run has to switch it
            // off.
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, run.texture);
        program_.Set("uAlphaOnly", run.alphaOnly ? 1 : 0);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
        ++stats.drawCalls;
        stats.triangles += static_cast<long long>(run.count / 3);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace df
