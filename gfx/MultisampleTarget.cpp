/*
 * Keeps a multisampled framebuffer with colour and depth renderbuffers, and picks a sample count
 * from the GL renderer's name. For a frame, Ensure comes first, then drawing into framebuffer(),
 * then ResolveInto; when Ensure answers false there is nothing to resolve.
 */
#include "gfx/MultisampleTarget.h"

#include <string_view>

#include "engine/core/Log.h"
#include "gfx/GlFunctions.h"

namespace df {

using namespace gl;

// Looks for a part of the name, since drivers add details around it, and case matters. A null name
// counts as software, which leads to the cheaper single sample.
bool IsSoftwareRenderer(const char* name) {
    if (!name) return true;
    const std::string_view n(name);
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "SwiftShader", "Software Rasterizer"})
        if (n.find(soft) != std::string_view::npos) return true;
    return false;
}

int WindowSamplesForRenderer() {
    return IsSoftwareRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER))) ? 1 : 4;
}

MultisampleTarget::~MultisampleTarget() {
    // GL objects can only be deleted with a context current, so without one the names are left
    // alone.
    if (HasContext()) Release();
}

void MultisampleTarget::Release() {
    if (fbo_) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteRenderbuffers(1, &color_);
        glDeleteRenderbuffers(1, &depth_);
    }
    fbo_ = color_ = depth_ = 0;
}

bool MultisampleTarget::Ensure(int width, int height, int samples) {
    if (samples <= 1 || width <= 0 || height <= 0) {
        Release();
        return false;
    }
    if (width == width_ && height == height_ && samples == samples_) return fbo_ != 0 && !failed_;
    Release();
    width_ = width;
    height_ = height;
    samples_ = samples;
    failed_ = false;
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Building the target leaves framebuffer 0 bound, so callers must bind their own target after
    // Ensure.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        // A driver without multisampled renderbuffers still draws, with hard edges.
        Log::Warning("gfx: no ", samples, "-sample framebuffer; frames are drawn with one sample");
        Release();
        // Set after Release, which clears the GL names but leaves the size, count and this flag as
        // they are.
        failed_ = true;
        return false;
    }
    return true;
}

void MultisampleTarget::ResolveInto(unsigned destination) const {
    if (!fbo_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
    // A multisampled blit needs source and destination rectangles of the same size, so the
    // destination must be at least as large as the target. Only colour is copied; depth stays
    // behind.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, destination);
}

}  // namespace df
