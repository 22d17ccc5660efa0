/*
 * Shows the verdict on a judged step as a title that rises and vanishes. Awake loads the title
 * sprites, so it has to run before either show method picks one. Both methods ask ResultScore for
 * the verdict, keep it in shown_, set the sprite and start the tweens at a random height. A
 * perfect result hides this object and replays perfectFx instead. The timing version leaves other
 * titles active at scale 0, while the fill version adds digit images and deactivates the object at
 * the end.
 */
#include "game/ui/CelebrationController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tween.h"
#include "game/data/G.h"
#include "game/level/GameManager.h"
#include "game/services/AudioManager.h"
#include "game/ui/ResultScore.h"

namespace df {

namespace {

SpritePtr LoadTitle(const std::string& path) {
    auto sprite = Resources::Load<Sprite>(path);
    // A missing title is only logged; the null sprite is returned and later assigned like any
    // other.
    if (!sprite) Log::Warning("CelebrationController: no sprite ", path);
    return sprite;
}

void PlayPerfectSound() {
    if (AudioManager::instance) AudioManager::instance->PlaySfx(AudioManager::instance->perfectUISfx);
}

}  // namespace

void CelebrationController::Awake() {
    std::string lang = Store::Get().GetString(G::LANG, "en");
    // The default above covers only a missing key; a stored empty text needs this second fallback,
    // or the path would end in a bare underscore.
    if (lang.empty()) lang = "en";
    goodImage = LoadTitle("UISprites/title_good_" + lang);
    greatImage = LoadTitle("UISprites/title_great_" + lang);
    perfectImage = LoadTitle("UISprites/title_perfect_" + lang);
    failImage = LoadTitle("UISprites/title_oops_" + lang);
}

void CelebrationController::ReplayPerfect() {
    if (!perfectFx) return;
    // Switching off first makes the activation a real change even when the effect is still on from
    // an earlier perfect.
    perfectFx->SetActive(false);
    perfectFx->SetActive(true);
}

void CelebrationController::CreatCelebrationValueImage(float value) {
    GameManager* gm = GameManager::instance;
    if (!gm) {
        Log::Error("CelebrationController: no level controller for the opening marks");
        return;
    }
    TargetFood food = gm->curTargetFood;
    // After the first judged call, SnapperBake values beyond the fail mark are ignored and the
    // previous verdict stays. The first call is judged whatever its value, because isFirst is
    // still false then.
    if (isFirst && value > gm->openMouldFailValue && food == TargetFood::SnapperBake) return;
    isFirst = true;

    shown_ = ResultScore::ByTiming(food, value, gm->openMouldFrontGoodValue, gm->openMouldPerfectValue,
                                   gm->openMouldBackGoodValue, gm->openMouldFailValue);
    if (shown_ == CelebrationType::Perfect) {
        PlayPerfectSound();
        // The effect stands in for the title on a perfect, though the sprite and tweens below are
        // still set up.
        gameObject()->SetActive(false);
        ReplayPerfect();
    } else if (perfectFx) {
        perfectFx->SetActive(false);
    }
    if (celebrateImg) {
        // Only perfect and fail have their own title here; every other verdict shows the good one.
        celebrateImg->sprite = shown_ == CelebrationType::Perfect ? perfectImage
                               : shown_ == CelebrationType::Fail  ? failImage
                                                                  : goodImage;
    }

    Transform& t = transform();
    t.SetLocalScale(Vec3(0.0f));
    float h = static_cast<float>(Random::Range(150, 250));
    t.SetLocalPosition(Vec3(0.0f, h, 0.0f));
    float rise = static_cast<float>(Random::Range(50, 100));
    DOScale(t, 1.0f, 0.5f);
    Transform* tp = &t;
    // With h = 200 and rise = 75 the title climbs to 275 in 0.5 s, stays 0.8 s and shrinks in 0.5
    // s, about 1.8 s in all.
    DOLocalMoveY(t, h + rise, 0.5f).OnComplete([tp] { DOScale(*tp, 0.0f, 0.5f).SetDelay(0.8f); });
}

void CelebrationController::CreatPictureByValue(int value) {
    PourCelebration result = ResultScore::ByFill(value);
    shown_ = result.type;
    // Cleared first so that a perfect, which returns early without digits, does not report the
    // previous percentage.
    number_.clear();
    if (result.type == CelebrationType::Perfect) {
        ReplayPerfect();
        if (celebrateImg) celebrateImg->sprite = perfectImage;
        PlayPerfectSound();
        gameObject()->SetActive(false);
        return;
    }
    bool great = result.type == CelebrationType::Great;
    if (celebrateImg) celebrateImg->sprite = great ? greatImage : goodImage;
    number_ = std::to_string(result.percent);
    // Great and good use digit sprites from different folders, so the number matches its title.
    MakeDigits(std::string("SpritePrefab/") + (great ? "great-number/" : "good-number/"), number_);

    Transform& t = transform();
    t.SetLocalScale(Vec3(0.3f));
    float h = static_cast<float>(Random::Range(150, 250));
    t.SetLocalPosition(Vec3(0.0f, h, 0.0f));
    float rise = static_cast<float>(Random::Range(50, 100));
    DOScale(t, 1.0f, 0.2f);
    // The handle lets the last callback notice that the object was destroyed while the tweens ran.
    Handle<GameObject> self(gameObject());
    Transform* tp = &t;
    DOLocalMoveY(t, h + rise, 0.3f).OnComplete([tp, self] {
        // Rise 0.3 s, delay 0.15 s and shrink 0.05 s add up to about 0.5 s before the object is
        // hidden.
        DOScale(*tp, 0.8f, 0.05f).SetDelay(0.15f).OnComplete([self] {
            if (self) self->SetActive(false);
        });
    });
}

void CelebrationController::MakeDigits(const std::string& folder, const std::string& number) {
    // Without a parent the title still appears and shownNumber() still holds the percentage; only
    // the digit images are left out.
    if (!NumberParent) {
        Log::Error("CelebrationController: no NumberParent for the percentage");
        return;
    }
    auto add = [&](const std::string& name) {
        GameObject* digit = Instantiate("SpritePrefab/numberPrefab", &NumberParent->transform());
        if (!digit) {
            Log::Error("CelebrationController: no template SpritePrefab/numberPrefab");
            return;
        }
        if (auto* image = digit->GetComponent<Image>()) {
            image->sprite = Resources::Load<Sprite>(folder + name);
            if (!image->sprite) Log::Warning("CelebrationController: no sprite ", folder, name);
        }
    };
    // One image per character in reading order, then the sign: "73" adds the sprites 7, 3 and
    // percent from the folder.
    for (char c : number) add(std::string(1, c));
    add("percent");
}

}  // namespace df
