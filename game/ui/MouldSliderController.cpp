/*
 * Draws a timing bar and its three zones through image fill amounts, with a marker placed over the
 * perfect zone.
 */
#include "game/ui/MouldSliderController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"

namespace df {

void MouldSliderController::OnInit(float frontGoodValue, float perfectValue, float backGoodValue) {
    if (perfectValue < frontGoodValue || backGoodValue < perfectValue) {
        Log::Error("结尾值大于初始值，请检查参数  frontGoodValue:", frontGoodValue, "    perfectValue: ", perfectValue,
                   "    backGoodValue", backGoodValue);
        return;
    }
    SetTimeValue(0);
    // A zone starting at 0.6 needs a fill of 0.4. With perfect at 0.6 and back-good at 0.8, the
    // marker sits at (0.7 - 0.5) * 410 = 82 units right of centre.
    frontgoodTiao->SetFillAmount(1 - frontGoodValue);
    perfectTiao->SetFillAmount(1 - perfectValue);
    backgoodTiao->SetFillAmount(1 - backGoodValue);
    // Over the middle of the perfect window.
    perfectImage->transform().SetLocalPosition(
        Vec3(((perfectValue + backGoodValue) / 2 - 0.5f) * kBarWidth, 56, 0));
}

void MouldSliderController::SetTimeValue(float timeValue) {
    timeTiao->SetFillAmount(timeValue);
    if (auto* bar = timeTiao->GetComponent<Scrollbar>()) bar->SetValue(timeValue);
}

void MouldSliderController::IncreaseScale() {
    Transform& t = perfectImage->transform();
    // The target builds on the current scale, so a second finished call reaches 1.44 times.
    DOScale(t, t.localScale() * 1.2f, 0.25f);
}

}  // namespace df
