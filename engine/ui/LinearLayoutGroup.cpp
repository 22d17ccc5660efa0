/*
 * Places the active children in a row or column in two passes: the first adds up their sizes and
 * the spacing, the second hands each child its position. SetLayout runs the same placement from
 * the object's own current size and pivot.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace df {

void LinearLayoutGroup::SetLayout() {
    if (RectTransform* rt = RectOf(*gameObject())) Apply({rt->size(), rt->pivot()});
}

void LinearLayoutGroup::Apply(const ParentRect& self) {
    // Kept between calls to reuse its memory. A nested Apply on the same thread during the loops
    // below would overwrite it.
    static thread_local std::vector<std::pair<RectTransform*, Vec2>> items;
    items.clear();
    for (Transform* child : transform().children())
        if (child->gameObject()->activeSelf())
            if (RectTransform* rt = RectOf(*child->gameObject())) items.push_back({rt, rt->SizeIn(self)});
    if (items.empty()) return;

    // Distances are measured from the top-left corner, y growing downwards.
    const int main = vertical_ ? 1 : 0, cross = 1 - main;
    const Vec2 padMin(static_cast<float>(padding.left), static_cast<float>(padding.top));
    const Vec2 avail = self.size - Vec2(padding.left + padding.right, padding.top + padding.bottom);
    // The value is read as three columns by three rows: 5 gives column 2 and row 1, so align is
    // (1, 0.5), right and middle.
    const int a = static_cast<int>(childAlignment);
    const Vec2 align(static_cast<float>(a % 3) * 0.5f, static_cast<float>(a / 3) * 0.5f);

    float total = spacing * static_cast<float>(items.size() - 1);
    for (const auto& item : items) total += item.second[main];
    // The free space may be negative: with 100 available, a total of 140 and centring, the line
    // starts 20 before the padding edge and overflows equally on both sides.
    float along = padMin[main] + (avail[main] - total) * align[main];
    for (const auto& [rt, size] : items) {
        Vec2 topLeft;
        topLeft[main] = along;
        topLeft[cross] = padMin[cross] + (avail[cross] - size[cross]) * align[cross];
        along += size[main] + spacing;
        const Vec2 pivot = rt->pivot();
        // Converts to the pivot's offset from the parent's top-left anchor, with y up: top left
        // (10, 20), size 40 by 30 and a centred pivot give (30, -35).
        const Vec2 anchored(topLeft.x + pivot.x * size.x, -(topLeft.y + (1.0f - pivot.y) * size.y));
        rt->ApplyLayout(self, Vec2(0.0f, 1.0f), size, anchored);
    }
}

}  // namespace df
