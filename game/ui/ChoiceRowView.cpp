/*
 * Stores the keys of a drawn row, paints its pictures onto the buttons, and passes button presses
 * on as indices. Both Show overloads write the keys first and then share ShowPictures. One index
 * ties everything together: child i of the row, offer.buttons[i], the key ending in i and the
 * number handed to onChoose, so the order of the row's children matters.
 */
#include "game/ui/ChoiceRowView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace df {

void ChoiceRowView::Show(Transform& row, const RowOffer& offer) {
    if (!offer.filled) return;
    ChoiceRows::Store(offer);
    ShowPictures(row, offer);
}

void ChoiceRowView::Show(Transform& row, const TasteOffer& offer) {
    if (!offer.filled) return;
    TasteRow::Store(offer);
    ShowPictures(row, offer);
}

void ChoiceRowView::ShowPictures(Transform& row, const RowOffer& offer) {
    // The smaller of the two counts bounds both arrays. With 4 children and 3 items the fourth
    // button keeps its picture; with 2 children and 3 items the third is logged and dropped.
    const int count = std::min(row.childCount(), static_cast<int>(offer.buttons.size()));
    if (count < static_cast<int>(offer.buttons.size()))
        Log::Warning("The row ", row.gameObject()->name(), " has ", row.childCount(), " buttons for ",
                     offer.buttons.size(), " items");
    for (int i = 0; i < count; ++i) {
        Transform* button = row.GetChild(i);
        Image* image =
            button->childCount() > 0 ? button->GetChild(0)->gameObject()->GetComponent<Image>() : nullptr;
        if (!image) {
            Log::Warning("The button ", button->gameObject()->name(), " has no image child");
            continue;
        }
        auto sprite = Resources::Load<Sprite>(offer.buttons[i].sprite);
        if (!sprite) {
            Log::Warning("No sprite ", offer.buttons[i].sprite);
            continue;
        }
        image->sprite = sprite;
    }
}

void ChoiceRowView::Bind(Transform& row, std::function<void(int)> onChoose) {
    for (int i = 0; i < row.childCount(); ++i) {
        Button* button = row.GetChild(i)->gameObject()->GetComponent<Button>();
        if (!button) continue;
        // The handler and the index are captured by value, because the listener runs long after
        // this loop and its variables are gone.
        button->onClick.AddListener([onChoose, i] { onChoose(i); });
    }
}

}  // namespace df
