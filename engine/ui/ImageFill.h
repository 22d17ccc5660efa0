#pragma once
// The part of a rectangle a filled image shows, as the renderer draws it: a polygon that is a fan
// around its first point, in the rectangle's own coordinates. Empty when nothing is shown.

#include <vector>

#include "engine/core/Math.h"

namespace df {

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Fill origins by method, as the int the image stores.
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

std::vector<Vec2> FillPolygon(const Vec2& min, const Vec2& max, FillMethod method, int origin, float amount,
                              bool clockwise);
// Area of a simple polygon (absolute), for checks and for the renderer's culling.
float PolygonArea(const std::vector<Vec2>& polygon);
// Inside a fan polygon as FillPolygon returns it (boundary counts as inside).
bool FanContains(const std::vector<Vec2>& polygon, const Vec2& p);

}  // namespace df
