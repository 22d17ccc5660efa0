/*
 * Feeds made-up frame costs and timestamps to the statistics and checks the text of the reports.
 * Time is passed in as seconds, so no test waits on a real clock.
 */
#include <gtest/gtest.h>

#include "gfx/FrameStats.h"

namespace df::test {
namespace {

RenderStats Drew(long long triangles, int drawCalls) {
    RenderStats s;
    s.triangles = triangles;
    s.drawCalls = drawCalls;
    return s;
}

TEST(FrameStats, AReportFallsDueAfterItsStretchAndCountsTheFramesAfterTheFirst) {
    FrameStats stats(2.0);
    // 61 frames 1/30 s apart: 60 intervals in 2 s, so 30 frames per second.
    bool due = false;
    // Frame 0 opens the stretch at time 0 and frame 60 lands exactly on 60 / 30.0 = 2.0 s, the
    // first moment a report is due.
    for (int i = 0; i <= 60; ++i) {
        due = stats.Add(Drew(100, 5), 0.010, 0.004, i / 30.0);
        if (i < 60) {
            EXPECT_FALSE(due) << "frame " << i;
        }
    }
    EXPECT_TRUE(due);
    const std::string line = stats.TakeReport();
    EXPECT_NE(line.find("30.0 fps over 61 frames"), std::string::npos) << line;
    EXPECT_NE(line.find("frame 10.0 ms (drawing 4.0 ms)"), std::string::npos) << line;
    // Taking the report also resets the frame count.
    EXPECT_EQ(stats.frames(), 0);
}

TEST(FrameStats, TheNextStretchStartsWhereTheLastEndedAndKeepsItsLargestFrame) {
    FrameStats stats(1.0);
    // These frames end at 1.0 s, and taking the report closes the first stretch there.
    for (int i = 0; i <= 10; ++i) stats.Add(Drew(10, 1), 0.1, 0.05, i * 0.1);
    stats.TakeReport();
    // 5 more frames over the next second: each counts, none opens the stretch again.
    const long long triangles[] = {500, 90000, 1200, 70, 3};
    const int calls[] = {8, 150, 20, 2, 1};
    // The frames run from 1.2 to 2.0 s; counted from 1.0 s, five frames in one second give 5.0
    // fps.
    for (int i = 0; i < 5; ++i) stats.Add(Drew(triangles[i], calls[i]), 0.2, 0.1, 1.0 + (i + 1) * 0.2);
    const std::string line = stats.TakeReport();
    // Both maxima come from the second frame, neither the first nor the last.
    EXPECT_NE(line.find("90000 triangles, 150 draw calls"), std::string::npos) << line;
    EXPECT_NE(line.find("5.0 fps over 5 frames"), std::string::npos) << line;
}

TEST(FrameStats, NoFrameIsSaidPlainly) {
    FrameStats stats;
    EXPECT_EQ(stats.TakeReport(), "stats: no frame drawn");
}

TEST(FrameStats, OneFrameLine) {
    EXPECT_EQ(FrameStats::FormatFrame(Drew(1234, 56), 0.0167, 0.0032),
              "stats: 1234 triangles, 56 draw calls, frame 16.7 ms (drawing 3.2 ms)");
}

}  // namespace
}  // namespace df::test
