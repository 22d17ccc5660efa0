#pragma once
// The ten popsicle shapes, one per mould ("Model1".."Model10"), as closed outlines in the popsicle's own
// frame: x across, y along the popsicle from the stick end (the origin, where the stick enters, first
// point of every outline) to the tip at y = kLength. All fit |x| <= kHalfWidth.

#include <string>

#include "content/meshes/Polygon2D.h"

namespace df::popsicle {

inline constexpr int kModelCount = 10;
inline constexpr float kLength = 1.05f;
inline constexpr float kHalfWidth = 0.235f;
inline constexpr float kThickness = 0.16f;
// Half width of the groove the stick slides along.
inline constexpr float kStickChannelHalfWidth = 0.05f;

// Counter-clockwise; a model number outside 1..10 gets the classic bar and a warning.
Outline PopsicleOutline(int modelNumber);
// "classic bar", "heart", ... for logs and contact sheets.
std::string ShapeName(int modelNumber);

}  // namespace df::popsicle
