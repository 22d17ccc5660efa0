#include "game/ui/TapPanel.h"

#include "game/services/RateGame.h"

namespace df {

void TapPanel::OnInit() {}

void TapPanel::OnResult() {}

void TapPanel::EmitterTagFollow() {}

bool TapPanel::isNextOnClick() const { return !rateGamePanel || !rateGamePanel->IsDisplayPanel(); }

}  // namespace df
