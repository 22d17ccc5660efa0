#pragma once
// A framebuffer with several samples per pixel that a frame is drawn into and then resolved (blitted)
// into a plain one: smooth edges for the window and for screenshots. Needs a current GL context.

namespace df {

// Samples per pixel for the window with the current context: 4 on a graphics card, 1 on a software
// rasterizer (Mesa's llvmpipe and the like), where every sample costs CPU time the game needs.
int WindowSamplesForRenderer();
bool IsSoftwareRenderer(const char* rendererName);

class MultisampleTarget {
  public:
    MultisampleTarget() = default;
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    // Makes (or keeps) the target at this size; false when the driver cannot make it (then draw
    // straight into the destination). samples <= 1 never makes one.
    bool Ensure(int width, int height, int samples);
    // The framebuffer to draw the frame into; 0 when there is none.
    unsigned framebuffer() const { return fbo_; }
    // Copies the drawn frame into the destination framebuffer (0: the window), one sample per pixel.
    void ResolveInto(unsigned destination) const;
    void Release();

  private:
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
    bool failed_ = false;  // for this size and count: not tried again every frame
};

}  // namespace df
