/*
 * Keeps a chosen index in step with a caption and, while open, shows a list of buttons under the
 * root canvas with a transparent blocker behind it. Both setters go through Set, which clamps,
 * refreshes the caption and then notifies. Show builds the objects and stores their handles, Hide
 * destroys them through those handles, and a live list_ is what counts as expanded. The button
 * callbacks hold a Handle to the drop-down because the objects they sit on are not its children.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace df {
namespace {

GameObject* MakeImageObject(const std::string& name, Transform* parent, const Color& color) {
    GameObject* go = CreateUIObject(name, parent);
    go->AddComponent<Image>()->color = color;
    return go;
}

}  // namespace

void Dropdown::SetValue(int v) {
    Set(v, true);
}
void Dropdown::SetValueWithoutNotify(int v) {
    Set(v, false);
}

// Out-of-range requests are clamped: with three options, 7 becomes 2 and -1 becomes 0, and without
// options the value is 0. The caption is refreshed even when the value stays the same. Listeners
// run last, so they see the new value and caption.
void Dropdown::Set(int v, bool notify) {
    const int c = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    const bool changed = c != value_;
    value_ = c;
    RefreshShownValue();
    if (changed && notify) onValueChanged.Invoke(value_);
}

// Resets the index without raising onValueChanged.
void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

// The index is kept; the refresh matters when the list was empty, because index 0 then gains a
// text to show.
void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

// options is public and can shrink without value_ being adjusted, so the index is checked here,
// and the caption is cleared when it points at nothing. Either caption target may be absent.
void Dropdown::RefreshShownValue() {
    const OptionData* shown = value_ >= 0 && value_ < static_cast<int>(options.size())
                                  ? &options[static_cast<std::size_t>(value_)]
                                  : nullptr;
    if (Text* t = captionText.get()) t->text = shown ? shown->text : std::string();
    if (Image* i = captionImage.get()) i->sprite = shown ? shown->image : nullptr;
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (IsInteractable() && !IsExpanded()) Show();
}

// The open list hangs under the root canvas and not under this object, so it has to be closed
// explicitly.
void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::Show() {
    Canvas* canvas = Canvas::RootCanvasOf(*gameObject());
    RectTransform* self = RectOf(*gameObject());
    if (!canvas || !self || IsExpanded()) return;
    Transform* root = &canvas->transform();
    Handle<Dropdown> me(this);

    // Made before the list so that the list lies on top of it. Zero colour alpha does not stop it
    // catching the pointer, since the hit test looks only at the alpha of canvas groups.
    GameObject* blocker = MakeImageObject("Blocker", root, Color(0, 0, 0, 0));
    RectTransform* brt = RectOf(*blocker);
    // Anchors at opposite corners with a zero size delta stretch it over the whole canvas.
    brt->SetAnchors(Vec2(0), Vec2(1));
    brt->SetSizeDelta(Vec2(0));
    brt->SetAnchoredPosition(Vec2(0));
    blocker->AddComponent<Button>()->onClick.AddListener([me] {
        if (Dropdown* d = me.get()) d->Hide();
    });

    const Vec2 size = self->size();
    const float rowHeight = itemHeight > 0 ? itemHeight : size.y;
    Vec2 corners[4];
    self->GetScreenCorners(corners);
    const Vec2 bottomCentre = (corners[0] + corners[3]) * 0.5f;
    const Vec2 topCentre = (corners[1] + corners[2]) * 0.5f;
    // In reference units, hence the scale factor in the test below: five rows of 40 make 200
    // units, or 400 pixels at scale 2, so a drop-down whose bottom edge is 300 pixels up opens
    // upwards.
    const float listHeight = rowHeight * static_cast<float>(options.size());
    // The list hangs below the drop-down, or stands above it when it would leave the screen.
    const bool above = bottomCentre.y - listHeight * canvas->scaleFactor() < 0.0f;
    GameObject* list = MakeImageObject("Dropdown List", root, Color::White());
    RectTransform* lrt = RectOf(*list);
    // The pivot lies on the edge that touches the drop-down, so the list grows away from it.
    lrt->SetPivot({0.5f, above ? 0.0f : 1.0f});
    lrt->SetSizeDelta({size.x, listHeight});
    lrt->SetAnchoredPosition(
        RectTransformUtility::ScreenToCanvasPoint(*canvas, above ? topCentre : bottomCentre));

    const Text* caption = captionText.get();
    for (std::size_t i = 0; i < options.size(); ++i) {
        GameObject* item =
            MakeImageObject("Item " + std::to_string(i), &list->transform(),
                            static_cast<int>(i) == value_ ? Color(0.85f, 0.85f, 0.85f) : Color::White());
        RectTransform* irt = RectOf(*item);
        // Each row spans the list's width and hangs from its top edge: with a height of 40, row 2
        // sits at -80.
        irt->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        irt->SetPivot({0.5f, 1.0f});
        irt->SetSizeDelta({0.0f, rowHeight});
        irt->SetAnchoredPosition({0.0f, -rowHeight * static_cast<float>(i)});
        const int index = static_cast<int>(i);
        // The index is captured by value for each row. Hiding before setting means that listeners
        // of onValueChanged already find the drop-down closed.
        item->AddComponent<Button>()->onClick.AddListener([me, index] {
            if (Dropdown* d = me.get()) {
                d->Hide();
                d->SetValue(index);
            }
        });
        GameObject* label = CreateUIObject("Item " + std::to_string(i) + " Label", &item->transform());
        RectTransform* trt = RectOf(*label);
        trt->SetAnchors(Vec2(0), Vec2(1));
        trt->SetSizeDelta(Vec2(0));
        trt->SetAnchoredPosition(Vec2(0));
        Text* text = label->AddComponent<Text>();
        text->text = options[i].text;
        text->alignment = TextAnchor::MiddleCenter;
        // Keeps the label out of the hit test, so the row's own image catches the pointer.
        text->raycastTarget = false;
        if (caption) {
            text->font = caption->font;
            text->fontSize = caption->fontSize;
            text->color = caption->color;
        }
    }
    blocker_ = blocker;
    list_ = list;
}

void Dropdown::Hide() {
    // Deactivating first takes the objects out of drawing and hit tests without relying on when
    // Destroy takes effect. The handles are reset, so a second call, as when OnDestroy follows
    // OnDisable, does nothing.
    for (Handle<GameObject>* h : {&list_, &blocker_}) {
        if (GameObject* go = h->get()) {
            go->SetActive(false);
            Destroy(go);
        }
        h->reset();
    }
}

// Rows are the list's only children, created in option order, so the child index is the option
// index.
GameObject* Dropdown::ItemObject(int index) const {
    GameObject* list = list_.get();
    if (!list || index < 0 || index >= list->transform().childCount()) return nullptr;
    return list->transform().GetChild(index)->gameObject();
}

}  // namespace df
