/*
 * Flies a coin along a spherical interpolation from startPos to targetPos. Start hides it and
 * schedules StartFly, which sets the flag that Update waits for.
 */
#include "game/ui/FlyCoin.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

namespace df {

void FlyCoin::Start() {
    transform().SetPosition(startPos);
    gameObject()->SetActive(false);
    Invoke(this, "StartFly", Random::Range(0.0f, 0.4f), [this] { StartFly(); });
}

void FlyCoin::StartFly() {
    isStart = true;
    gameObject()->SetActive(true);
    DOScale(transform(), transform().localScale() * 0.5f, 1.0f);
}

void FlyCoin::Update() {
    if (!isStart || arrived_) return;
    timer += Time::deltaTime();
    if (timer > duration) {
        // The object lives on for 0.2 s after arriving; this flag keeps later frames from
        // scheduling its destruction again.
        arrived_ = true;
        Destroy(gameObject(), 0.2f);
        return;
    }
    transform().SetPosition(Slerp(startPos, targetPos, timer / duration));
}

}  // namespace df
