/*
 * Gathers per-frame figures into a stretch and turns them into one line of text. Add accumulates
 * and says when the stretch is long enough; the caller then calls TakeReport, which formats the
 * totals and resets them. Until that call, Add keeps adding to the same stretch and keeps
 * answering true.
 */
#include "gfx/FrameStats.h"

#include <algorithm>
#include <cstdio>

namespace df {

bool FrameStats::Add(const RenderStats& stats, double frameSeconds, double renderSeconds, double now) {
    // The very first frame only opens the stretch: the rate counts the frames that end after it.
    if (stretchStart_ < 0)
        stretchStart_ = now;
    else
        ++rateFrames_;
    lastNow_ = now;
    ++frames_;
    maxTriangles_ = std::max(maxTriangles_, stats.triangles);
    maxDrawCalls_ = std::max(maxDrawCalls_, stats.drawCalls);
    frameSeconds_ += frameSeconds;
    renderSeconds_ += renderSeconds;
    return now - stretchStart_ >= every_;
}

std::string FrameStats::TakeReport() {
    char line[192];
    if (frames_ == 0) {
        std::snprintf(line, sizeof line, "stats: no frame drawn");
        return line;
    }
    const double n = static_cast<double>(frames_);
    const double span = lastNow_ - stretchStart_;
    // Frames at 10.0, 10.5 and 11.0 seconds give two counted frames over one second, so 2 fps. A
    // stretch holding only the opening frame has no span and reports 0.
    const double fps = span > 0 ? static_cast<double>(rateFrames_) / span : 0.0;
    std::snprintf(line, sizeof line,
                  "stats: %lld triangles, %d draw calls (most in a frame), frame %.1f ms (drawing %.1f ms), "
                  "%.1f fps over %lld frames",
                  maxTriangles_, maxDrawCalls_, frameSeconds_ / n * 1e3, renderSeconds_ / n * 1e3, fps,
                  frames_);
    // The new stretch starts at the last frame's time, not at a fresh opening frame, so the next
    // Add already counts towards the rate.
    stretchStart_ = lastNow_;
    frames_ = 0;
    rateFrames_ = 0;
    maxTriangles_ = 0;
    maxDrawCalls_ = 0;
    frameSeconds_ = renderSeconds_ = 0;
    return line;
}

std::string FrameStats::FormatFrame(const RenderStats& stats, double frameSeconds, double renderSeconds) {
    char line[160];
    std::snprintf(line, sizeof line, "stats: %lld triangles, %d draw calls, frame %.1f ms (drawing %.1f ms)",
                  stats.triangles, stats.drawCalls, frameSeconds * 1e3, renderSeconds * 1e3);
    return line;
}

}  // namespace df
