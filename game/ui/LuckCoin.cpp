/*
 * Runs the whole life of one prize coin: Start picks its picture and hides it, StartFly shows it
 * and launches the coroutine, and Fly moves it out, lets it hover, sends it to endPos and destroys
 * it. The panel's counter is refreshed on arrival.
 */
#include "game/ui/LuckCoin.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Methods.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/LuckPanel.h"

namespace df {

namespace {

constexpr float kShowDelay = 0.5f;
constexpr float kScatterRadius = 150.0f;

}  // namespace

void LuckCoin::Start() {
    // A function-local static is initialised once, so many coins register the method a single
    // time.
    static const bool registered = (Methods::Register("StartFly", &LuckCoin::StartFly), true);
    (void)registered;
    if (!lp) lp = LuckPanel::Find();
    // The picture holds four coins, one in each quarter.
    if (auto* raw = GetComponent<RawImage>()) {
        // Each axis picks the lower or upper half of the texture, and the two picks together
        // choose the quarter.
        const float x = Random::Range(-1.0f, 1.0f) > 0.0f ? 0.5f : 0.0f;
        const float y = Random::Range(-10.0f, 10.0f) > 0.0f ? 0.5f : 0.0f;
        raw->uvRect = Vec4(x, y, 0.5f, 0.5f);
    }
    MoveTo(Vec2(0.0f));
    gameObject()->SetActive(false);
    Invoke(this, "StartFly", kShowDelay, [this] { StartFly(); });
}

void LuckCoin::StartFly() {
    gameObject()->SetActive(true);
    StartCoroutine(this, Fly());
}

void LuckCoin::MoveTo(Vec2 position) {
    if (RectTransform* rect = RectOf(*gameObject())) rect->SetAnchoredPosition(position);
}

Routine LuckCoin::Fly() {
    Vec2 scatter;
    // Draws in a 300 by 200 box until the point lies within the radius: (100, 100) has length 141
    // and is kept, (140, 90) has length 166 and is drawn again.
    do {
        scatter = Vec2(Random::Range(-150.0f, 150.0f), Random::Range(-100.0f, 100.0f));
    } while (glm::length(scatter) > kScatterRadius);
    // t grows by 2 per second, so the burst takes about half a second; the return at 1.5 per
    // second takes about 0.67 s.
    for (float t = 0.0f; t < 1.0f; t += 2.0f * Time::deltaTime()) {
        MoveTo(scatter * t);
        co_await NextFrame{};
    }
    // The loop ends without drawing t = 1, so the exact end point is set here.
    MoveTo(scatter);
    co_await WaitForSeconds{Random::Range(0.3f, 1.0f)};
    for (float t = 0.0f; t < 1.0f; t += 1.5f * Time::deltaTime()) {
        MoveTo(scatter + (endPos - scatter) * t);
        co_await NextFrame{};
    }
    MoveTo(endPos);
    if (LuckPanel* panel = lp.get()) panel->CoinTextUp();
    Destroy(gameObject());
}

}  // namespace df
