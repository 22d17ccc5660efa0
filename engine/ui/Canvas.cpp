/*
 * Fits root canvases to the screen and keeps the list of enabled ones that sets drawing order.
 * Awake and every layout pass go through Refresh, which derives position, scale and size from the
 * current screen; the walker then lays out the children. Nested canvases are filtered out by
 * walking up the parents, so they neither resize themselves nor appear in the draw list.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace df {
namespace {
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
int gEnableCounter = 0;
}  // namespace

float Canvas::scaleFactor() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Also keeps the logarithms below and the division in size() valid when a dimension is zero.
    if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    if (expand) return std::min(w / referenceResolution.x, h / referenceResolution.y);
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms treats doubling and halving as equal and opposite: ratios 2 and 0.5 at m
    // = 0.5 give 1, where a linear blend gives 1.25.
    const float logW = std::log2(w / referenceResolution.x), logH = std::log2(h / referenceResolution.y);
    return std::exp2(logW + (logH - logW) * m);
}

Vec2 Canvas::size() const {
    return Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scaleFactor();
}

RectTransform* Canvas::rectTransform() const {
    return RectOf(*gameObject());
}

void Canvas::Refresh() {
    if (!isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    if (!rt) rt = gameObject()->AddComponent<RectTransform>();
    rt->SetDriven(true);
    const float s = scaleFactor();
    const Vec3 centre(Screen::width() * 0.5f, Screen::height() * 0.5f, 0.0f);
    // Each property is written only when it differs, so repeated calls on an unchanged screen
    // write none of these.
    Transform& t = transform();
    if (t.position() != centre) t.SetPosition(centre);
    if (t.localScale() != Vec3(s)) t.SetLocalScale(Vec3(s));
    if (t.localRotation() != Quat(1, 0, 0, 0)) t.SetLocalRotation(Quat(1, 0, 0, 0));
    if (rt->anchorMin() != rt->anchorMax()) rt->SetAnchors(Vec2(0.5f), Vec2(0.5f));
    if (rt->pivot() != Vec2(0.5f)) rt->SetPivot(Vec2(0.5f));
    const Vec2 sz = size();
    if (rt->sizeDelta() != sz) rt->SetSizeDelta(sz);
}

void Canvas::UpdateLayout() {
    Refresh();
    CanvasWalker::Layout(*this);
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::RootCanvasOf(const GameObject& object) {
    Canvas* found = nullptr;
    // Does not stop at the first canvas: the last one found on the way up is the outermost.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> out;
    for (Canvas* c : Enabled())
        if (c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return a->enableOrder_ < b->enableOrder_;
    });
    return out;
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : RootCanvasesInDrawOrder()) c->UpdateLayout();
}

void Canvas::Awake() {
    if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
    Refresh();
    EventSystem::Ensure();
}

void Canvas::OnEnable() {
    // The counter only grows, so re-enabling a canvas moves it above others with the same
    // sortOrder.
    enableOrder_ = ++gEnableCounter;
    Enabled().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(Enabled(), this);
}

}  // namespace df
