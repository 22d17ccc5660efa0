/*
 * Draws the scoring zones as bar fills and swings an arrow and a spoon until they are stopped.
 * OnInit sets the fills and the arrow's start and begins the first leg; RepeatTrip then keeps
 * itself going from the arrow tween's completion. GetCurPercent reads the arrow's current x, and
 * StopLocate ends both tweens.
 */
#include "game/ui/DecorateSliderController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/foods/McFlurryRules.h"

namespace df {

namespace {

constexpr float kSpoonTravel = -1.0f;

void Fill(const Handle<Image>& image, float amount) {
    if (image) image->SetFillAmount(amount);
}

}  // namespace

void DecorateSliderController::Start() {
    // When OnInit ran first, the slider is already in use and must not be hidden here.
    if (started_) return;
    started_ = true;
    gameObject()->SetActive(false);
    jiantouMoveLength = McFlurryRules::kArrowTravel;
    spoonMoveLength = kSpoonTravel;
}

void DecorateSliderController::OnInit(float frontGood, float perfect, float backGood, float endWhite,
                                      Transform* targetSpoon) {
    // The travels are set once, even if the slider was shown before its first frame.
    if (!started_) {
        started_ = true;
        jiantouMoveLength = McFlurryRules::kArrowTravel;
        spoonMoveLength = kSpoonTravel;
    }
    // Each bar is filled with what remains after its threshold: 0.3 gives a fill of 0.7.
    Fill(frontGoodTiao, 1 - frontGood);
    Fill(perfectTiao, 1 - perfect);
    Fill(backGoodTiao, 1 - backGood);
    Fill(endWhiteTiao, 1 - endWhite);
    if (jiantou) jiantou->transform().SetLocalPosition(Vec3(McFlurryRules::kArrowStartX, kArrowY, 0));
    RepeatTrip(kLegSeconds, targetSpoon, jiantouMoveLength, spoonMoveLength);
}

void DecorateSliderController::RepeatTrip(float duration, Transform* targetSpoon, float delta, float delta2) {
    // The spoon has no repeat of its own; each new leg hangs on the arrow's tween, so without an
    // arrow nothing moves.
    if (!jiantou) return;
    Transform& arrow = jiantou->transform();
    TransformRef spoon(targetSpoon);
    Handle<DecorateSliderController> self(this);
    // The move is relative and the sign flips on each leg, so arrow and spoon are back at their
    // start after every second one. The handles are checked on completion because either object
    // may be gone by then.
    tween = DOLocalMoveX(arrow, delta, duration)
                .SetRelative()
                .SetEase(Ease::InOutCubic)
                .OnComplete([self, spoon, delta, delta2] {
                    if (self) self->RepeatTrip(kLegSeconds, spoon.get(), -delta, -delta2);
                });
    if (Transform* s = spoon.get()) {
        tween2 = DOLocalMoveX(*s, delta2, duration).SetRelative().SetEase(Ease::InOutCubic);
    }
}

float DecorateSliderController::GetCurPercent() const {
    return jiantou ? McFlurryRules::ArrowPercent(jiantou->transform().localPosition().x) : 0.0f;
}

Routine DecorateSliderController::StopLocate() {
    // Stopping the tweens before the wait leaves the arrow in view at the place it was caught.
    tween.Kill();
    tween2.Kill();
    co_await WaitForSeconds(0.5f);
    gameObject()->SetActive(false);
}

}  // namespace df
