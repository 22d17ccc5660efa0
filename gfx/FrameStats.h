#pragma once
// What the renderer drew and how long frames took, summed over a stretch of frames: the window prints
// one line every few seconds with --stats, a screenshot prints its one frame.

#include <string>

#include "gfx/GlRenderer.h"

namespace df {

class FrameStats {
  public:
    // A report falls due once this many wall seconds have passed since the last one.
    explicit FrameStats(double reportEverySeconds = 5.0) : every_(reportEverySeconds) {}

    // One drawn frame: what it drew, its whole wall time and the part spent drawing. `now` is wall
    // seconds on any clock; true when a report is due.
    bool Add(const RenderStats& stats, double frameSeconds, double renderSeconds, double now);
    // The stretch since the last report as one line (the largest frame counts for triangles and draw
    // calls, the mean for times), then a new stretch begins.
    std::string TakeReport();

    // "stats: 1234 triangles, 56 draw calls, frame 16.7 ms (drawing 3.2 ms)" for one frame.
    static std::string FormatFrame(const RenderStats& stats, double frameSeconds, double renderSeconds);

    long long frames() const { return frames_; }

  private:
    double every_;
    double stretchStart_ = -1;
    double lastNow_ = 0;
    long long frames_ = 0;
    long long rateFrames_ = 0;
    long long maxTriangles_ = 0;
    int maxDrawCalls_ = 0;
    double frameSeconds_ = 0, renderSeconds_ = 0;
};

}  // namespace df
