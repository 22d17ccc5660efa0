#pragma once
// Puts a filled row onto the panel: button i (child i of the row) shows button i's item on the image of
// its first child, and a press of button i reports i to the row's choice handler.

#include <functional>

#include "engine/core/Transform.h"
#include "game/ui/ChoiceRows.h"
#include "game/ui/TasteRow.h"

namespace df {

class ChoiceRowView {
  public:
    // Writes the row's keys, then the pictures; an unfilled row changes nothing. A button without an
    // image child or a picture that is not packaged is logged and left as it was.
    static void Show(Transform& row, const RowOffer& offer);
    // The taste row also writes "GameCurTasteWater"; the colours are the caller's (GameManager).
    static void Show(Transform& row, const TasteOffer& offer);
    // Every button of the row calls onChoose with its index; the handler reads the key of that index.
    static void Bind(Transform& row, std::function<void(int)> onChoose);

  private:
    static void ShowPictures(Transform& row, const RowOffer& offer);
};

}  // namespace df
