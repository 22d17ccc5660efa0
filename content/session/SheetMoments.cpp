#include "content/session/SheetMoments.h"

#include <algorithm>
#include <cmath>

namespace df {
namespace {

constexpr double kTick = 1.0 / 60.0;
// A screen's second frame: the middle of the usual grow-in.
constexpr double kScreenSettle = 0.25;

// Onto the tick grid, so "play to t" lands on the same frame in every run.
double OnTick(double t) {
    return std::round(t / kTick) * kTick;
}

}  // namespace

std::vector<SheetMoment> PickSheetMoments(const std::vector<PhaseChange>& trace, double end,
                                          const std::vector<double>& screenChanges, double spacing) {
    std::vector<SheetMoment> moments;
    int level = 0;
    std::string previous;
    for (std::size_t i = 0; i < trace.size(); ++i) {
        const PhaseChange& change = trace[i];
        if (change.time >= end) break;
        // A level starts whenever a phase follows the time between levels.
        if (!change.phase.empty() && previous.empty()) ++level;
        previous = change.phase;
        const double from = std::max(change.time, kTick);
        const double to = i + 1 < trace.size() ? std::min(trace[i + 1].time, end) : end;
        if (to <= from) continue;
        moments.push_back({OnTick(from), level, change.phase, MomentKind::PhaseStart});
        const double length = to - from;
        // Frames inside the phase at even steps, none closer than half a step to either end.
        const int inside = length < 0.3 ? 0 : std::max(1, static_cast<int>(length / spacing));
        for (int k = 1; k <= inside; ++k) {
            const double t = OnTick(from + length * k / (inside + 1));
            if (t > moments.back().time && t < to) moments.push_back({t, level, change.phase, MomentKind::InPhase});
        }
        // Screens that open or close inside the phase.
        for (double at : screenChanges) {
            if (at < from || at >= to) continue;
            for (double t : {at, at + kScreenSettle}) {
                t = OnTick(t);
                if (t < to) moments.push_back({t, level, change.phase, MomentKind::ScreenChange});
            }
        }
    }
    // In time order; of two moments on one tick the phase's start wins, then a screen's.
    std::stable_sort(moments.begin(), moments.end(), [](const SheetMoment& a, const SheetMoment& b) {
        if (std::fabs(a.time - b.time) > kTick / 2) return a.time < b.time;
        return static_cast<int>(a.kind == MomentKind::InPhase) < static_cast<int>(b.kind == MomentKind::InPhase);
    });
    moments.erase(std::unique(moments.begin(), moments.end(),
                              [](const SheetMoment& a, const SheetMoment& b) {
                                  return std::fabs(a.time - b.time) < kTick / 2;
                              }),
                  moments.end());
    return moments;
}

}  // namespace df
