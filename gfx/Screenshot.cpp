#include "gfx/Screenshot.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "gfx/GlFunctions.h"
#include "gfx/GlRenderer.h"
#include "gfx/MultisampleTarget.h"
#include "gfx/Window.h"

namespace df {
namespace {

using namespace gl;

struct Offscreen {
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
    unsigned fbo = 0, color = 0, depth = 0;
    // The multisampled picture, resolved into fbo before it is read.
    MultisampleTarget smooth;
    int width = 0, height = 0;
    bool failed = false;

    bool Open() {
        if (renderer) {
            window->MakeCurrent();
            return true;
        }
        if (failed) return false;
        WindowOptions options;
        options.offscreen = true;
        options.width = 64;
        options.height = 64;
        window = Window::Open(options);
        if (window) renderer = GlRenderer::Create();
        if (!renderer) {
            failed = true;
            Log::Error(
                "gfx: no offscreen OpenGL context, so no screenshot (SDL's offscreen driver needs EGL "
                "and Mesa's libEGL/libgl1-mesa-dri)");
            window.reset();
            return false;
        }
        return true;
    }

    // A framebuffer of exactly the picture's size, whatever size the hidden window has.
    void Resize(int w, int h) {
        if (fbo && w == width && h == height) return;
        if (fbo) {
            glDeleteFramebuffers(1, &fbo);
            glDeleteTextures(1, &color);
            glDeleteRenderbuffers(1, &depth);
        }
        width = w;
        height = h;
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }

    // Draws the frame into fbo, through the multisampled target when one is asked for and can be made.
    void Draw(int samples) {
        if (!smooth.Ensure(width, height, samples)) {
            renderer->Render(width, height, fbo);
            return;
        }
        renderer->Render(width, height, smooth.framebuffer());
        smooth.ResolveInto(fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
};

// Kept for the whole run and never torn down: closing the GL driver from a static destructor would
// race the driver's own exit handlers, and the system frees it all at exit anyway.
Offscreen& Context() {
    static Offscreen* context = new Offscreen();
    return *context;
}

}  // namespace

GlRenderer* OffscreenRenderer() {
    Offscreen& o = Context();
    return o.Open() ? o.renderer.get() : nullptr;
}

Window* OffscreenWindow() {
    Offscreen& o = Context();
    return o.Open() ? o.window.get() : nullptr;
}

std::optional<RgbaImage> RenderToImage(Engine& /*engine*/, int samples) {
    Offscreen& o = Context();
    if (!o.Open()) return std::nullopt;
    const int w = Screen::width(), h = Screen::height();
    if (w <= 0 || h <= 0) return std::nullopt;
    o.Resize(w, h);
    o.Draw(std::clamp(samples, 1, 8));
    RgbaImage image;
    image.width = w;
    image.height = h;
    image.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    std::vector<std::uint8_t> rows(image.pixels.size());
    glBindFramebuffer(GL_FRAMEBUFFER, o.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL reads from the bottom row up; the picture is stored top row first.
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(&image.pixels[static_cast<std::size_t>(h - 1 - y) * stride],
                    &rows[static_cast<std::size_t>(y) * stride], stride);
    return image;
}

bool RenderToPng(Engine& engine, const std::string& path, int samples) {
    auto image = RenderToImage(engine, samples);
    return image && WritePng(path, *image);
}

}  // namespace df
