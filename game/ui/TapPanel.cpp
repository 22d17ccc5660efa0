#include "game/ui/TapPanel.h"

#include "engine/core/GameObject.h"
#include "game/services/RateGame.h"

namespace df {

void TapPanel::Awake() {}
void TapPanel::Start() {}
void TapPanel::OnInit() {}
void TapPanel::InitModelUI() {}
void TapPanel::InitPopsicleUI(int) {}
void TapPanel::InitGlassUI() {}
void TapPanel::InitSpoonUI() {}
void TapPanel::InitSeasoningUI() {}
void TapPanel::InitTargetPopsicle() {}
void TapPanel::initShowContentByLanguage() {}
void TapPanel::initTextFont() {}
void TapPanel::SetCoins(bool) {}
void TapPanel::toNext(bool) {}
void TapPanel::toAddSeasoning(bool) {}
void TapPanel::toAddCuiPi(bool) {}
void TapPanel::toShake(bool) {}
void TapPanel::ToButtonShowAni(Transform&, bool) {}
void TapPanel::TasteTipsGroupShow(bool) {}
void TapPanel::SettingTasteTipIcon(const std::string&) {}
void TapPanel::SettingTastTipFillValue(float) {}
float TapPanel::GetTasteTipsFillValue() const { return 0; }
void TapPanel::SettingOpenMouldTimeSlider(float) {}
void TapPanel::ToggleHoldToHeat(bool) {}
void TapPanel::EmitterTagEnable(bool) {}
void TapPanel::EmitterTagFollow() {}
void TapPanel::shouCuiPiOperate() {}
std::string TapPanel::GetSpriteName(Transform&, int) const { return {}; }
void TapPanel::OnResult() {}
Routine TapPanel::FadeIn() { co_return; }
void TapPanel::ResultPanelFlyCoin() {}
bool TapPanel::isNextOnClick() const { return !rateGamePanel || !rateGamePanel->IsDisplayPanel(); }
void TapPanel::IsInitGoUpgradeBtn() {}
void TapPanel::InitActiveTips() {}
void TapPanel::SetActiveTips(bool) {}
void TapPanel::StartGame() {}
void TapPanel::ShowSkipIt() {}
void TapPanel::ClickButtonAni(Transform&) {}

}  // namespace df
