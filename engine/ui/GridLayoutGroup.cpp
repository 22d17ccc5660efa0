/*
 * Works out a cell for each active child and hands it over as a position anchored to the parent's
 * upper left corner. Apply collects the children, settles columns and rows, aligns the used block
 * within the padding and then fills it in child order. Until the last step y grows downwards from
 * the top.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace df {
namespace {

// Reads the enum value as row times three plus column: 5 is column 2, row 1, which gives (1.0,
// 0.5).
Vec2 AlignmentFraction(TextAnchor a) {
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};  // y from the top
}

// Rounds up: 7 items in lines of 3 give (7 + 2) / 3 = 3 lines.
int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : a;
}

}  // namespace

void GridLayoutGroup::SetLayout() {
    if (RectTransform* rt = RectOf(*gameObject())) Apply({rt->size(), rt->pivot()});
}

void GridLayoutGroup::Apply(const ParentRect& self) {
    static thread_local std::vector<RectTransform*> items;
    items.clear();
    for (Transform* child : transform().children())
        if (child->gameObject()->activeSelf())
            if (RectTransform* rt = RectOf(*child->gameObject())) items.push_back(rt);
    const int n = static_cast<int>(items.size());
    if (n == 0) return;

    const Vec2 padMin(static_cast<float>(padding.left), static_cast<float>(padding.top));
    const Vec2 avail = self.size - Vec2(padding.left + padding.right, padding.top + padding.bottom);
    const Vec2 step = cellSize + spacing;
    int cols = 1, rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cols = std::max(1, constraintCount);
        rows = CeilDiv(n, cols);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        cols = CeilDiv(n, rows);
    } else {
        // Columns need one gap fewer than cells, so one spacing is added before dividing: 320 wide
        // with cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps an exact fit from
        // rounding down, and at least one column remains however narrow the space.
        cols = step.x > 0 ? std::max(1, static_cast<int>(std::floor((avail.x + spacing.x + 0.001f) / step.x)))
                          : 1;
        rows = step.y > 0 ? std::max(1, static_cast<int>(std::floor((avail.y + spacing.y + 0.001f) / step.y)))
                          : 1;
    }
    const bool horizontal = startAxis == Axis::Horizontal;
    const int perLine = horizontal ? cols : rows;
    // Only the occupied part is aligned: two children in a row with room for five are centred as a
    // block of two.
    const int usedCols = horizontal ? std::min(cols, n) : CeilDiv(n, rows);
    const int usedRows = horizontal ? CeilDiv(n, cols) : std::min(rows, n);
    const Vec2 required(usedCols * cellSize.x + (usedCols - 1) * spacing.x,
                        usedRows * cellSize.y + (usedRows - 1) * spacing.y);
    const Vec2 start = padMin + (avail - required) * AlignmentFraction(childAlignment);
    const bool flipX = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool flipY = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

    for (int i = 0; i < n; ++i) {
        int x = horizontal ? i % perLine : i / perLine;
        int y = horizontal ? i / perLine : i % perLine;
        // Mirrors within the occupied block, not the full grid.
        if (flipX) x = usedCols - 1 - x;
        if (flipY) y = usedRows - 1 - y;
        const Vec2 topLeft = start + Vec2(static_cast<float>(x), static_cast<float>(y)) * step;
        RectTransform* rt = items[static_cast<std::size_t>(i)];
        const Vec2 pivot = rt->pivot();
        // Moves from the cell's corner to the child's pivot and turns y upwards: a cell of 100 at
        // (0, 0) with pivot 0.5 gives (50, -50).
        const Vec2 anchored(topLeft.x + pivot.x * cellSize.x, -(topLeft.y + (1.0f - pivot.y) * cellSize.y));
        rt->ApplyLayout(self, Vec2(0.0f, 1.0f), cellSize, anchored);
    }
}

}  // namespace df
