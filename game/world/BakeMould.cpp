// The taiyaki's trips of the bake mould: from the table onto the cooktop, back with the baked cake in
// it, open; then the cake turns in the air and is laid on the plate, where it is cut.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "game/level/GameManager.h"
#include "game/services/AudioManager.h"
#include "game/services/Haptics.h"
#include "game/ui/TapPanel.h"
#include "game/world/CooktopSetting.h"
#include "game/world/GameScene.h"

namespace df {

namespace {

// Each camera position goes with the Euler angles named after it, in degrees; change them in pairs
// or the view drifts off its subject.
const Vec3 kOnCooktop(3.6f, 8.32f, 0.5f);
const Vec3 kOnCooktopEuler(0, -70, 0);
const Vec3 kCooktopCamera(3.59f, 10.58f, 4.02f);
const Vec3 kCooktopCameraEuler(35.3f, 180, 0);
const Vec3 kPlateCamera(0, 13, 5);
const Vec3 kPlateCameraEuler(32, 180, 0);
// This position has no angles of its own: the camera is still turned to kPlateCameraEuler when it
// moves here.
const Vec3 kShowCamera(0, 12.09f, 4.93f);
const Vec3 kCakeInAir(0, 11, 1.6f);

// Null without a GameManager or a camera. The callers then go straight to the step that would have
// followed the camera's move, so the game does not hang on it.
Camera* MainCamera() {
    GameManager* gm = GameManager::instance;
    return gm ? gm->mainCamera : nullptr;
}

// Takes a pointer to the clip member, such as &AudioManager::openFire, so the clip is read only
// after the manager is known to exist.
void PlaySfx(AudioManager::Clip AudioManager::*clip) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySfx(audio->*clip);
}

}  // namespace

CooktopSetting* GameScene::GetCooktop() const {
    return cooktop ? cooktop->GetComponent<CooktopSetting>() : nullptr;
}

void GameScene::SetCooktopProgress(float percent) {
    if (CooktopSetting* setting = GetCooktop()) setting->SetCooktopProgress(percent);
}

void GameScene::ToggleCooktopFireFx(bool on) {
    if (cooktopFireFx) cooktopFireFx->SetActive(on);
}

// The lift takes 1 s, the pause 0.5 s and the crossing 1 s, so the bake begins 2.5 s after the
// call. It ends in the Freezing phase with the hold-to-heat control on.
void GameScene::BakeMouldMoveToCooktop() {
    if (!bakeMould) {
        Log::Error("no bake mould in the scene; the bake cannot start");
        return;
    }
    Transform& mould = bakeMould->transform();
    // Lifted to its recorded height, a breath, then across onto the cooktop while the camera follows.
    NewSequence()
        .Append(DOMoveY(mould, originBakeMouldPos.y, 1.0f))
        .AppendInterval(0.5f)
        .AppendCallback([this] {
            // A second and a half has passed since the check at the top, so the mould is tested
            // again.
            if (!bakeMould) return;
            Transform& m = bakeMould->transform();
            // These moves are started from the callback and are not steps of the sequence, which
            // therefore does not wait for them. The camera's turn lasts the same second, so its
            // completion also marks the mould's arrival.
            DOMove(m, kOnCooktop, 1.0f);
            DORotate(m, kOnCooktopEuler, 1.0f);
            auto onCooktop = [this] {
                GameManager* gm = GameManager::instance;
                if (!gm) return;
                gm->EnterPhase(GamePhase::Freezing);
                if (gm->tapPanel) gm->tapPanel->ToggleHoldToHeat(true);
                PlaySfx(&AudioManager::openFire);
            };
            Camera* camera = MainCamera();
            if (!camera) {
                // With no camera there is no completion to wait for, so the phase starts while the
                // mould is still crossing.
                onCooktop();
                return;
            }
            DOMove(camera->transform(), kCooktopCamera, 1.0f);
            DORotate(camera->transform(), kCooktopCameraEuler, 1.0f).OnComplete(onCooktop);
        })
        .SetTarget(bakeMould);
}

// Brings the mould home, opens it and hands the cake on to BakeMouldMoveToBottomPad. The texture
// is not used here: each callback captures the shared pointer, which keeps it alive until the cake
// is shown.
void GameScene::BakeMouldReturnOrigin(std::shared_ptr<Texture2D> texture) {
    GameManager* gm = GameManager::instance;
    if (!gm || !bakeMould) return;
    // The cake rides back inside the mould.
    if (GameObject* cake = gm->snapperBakeParent.get()) cake->transform().SetParent(&bakeMould->transform(), true);
    NewSequence()
        .AppendInterval(1.0f)
        .AppendCallback([this, texture] {
            GameManager* manager = GameManager::instance;
            if (!manager || !bakeMould) return;
            Transform& m = bakeMould->transform();
            DOMove(m, originBakeMouldPos, 1.0f);
            DORotate(m, Vec3(0), 1.0f);
            auto arrived = [this, texture] {
                // The cooktop disappears only on arrival, when the camera has moved away from it.
                if (cooktop) cooktop->SetActive(false);
                PlaySfx(&AudioManager::closeBox);
                // The cake is taken out in this callback, so it does not leave before
                // OpenMouldBase reports back.
                OpenMouldBase([this, texture] {
                    Haptics::Feedback(0.5f);
                    BakeMouldMoveToBottomPad(texture);
                    if (GameManager* g = GameManager::instance; g && g->EnterSoildColorPlane)
                        g->EnterSoildColorPlane->SetActive(false);
                });
            };
            Camera* camera = MainCamera();
            if (!camera) {
                arrived();
                return;
            }
            DORotate(camera->transform(), manager->openMouldCameraRot, 1.0f);
            // The camera's move takes as long as the mould's, so its end can stand for both.
            DOMove(camera->transform(), manager->openMouldCameraPos, 1.0f).OnComplete(arrived);
        })
        .SetTarget(bakeMould);
}

// Runs for 5 s: 1 s to tilt and rise, 2 s to spin, 1 s to settle and 1 s for the plate to slide
// in, then the cake is cut. Without snapperBakeParent nothing happens, not even the cut.
void GameScene::BakeMouldMoveToBottomPad(std::shared_ptr<Texture2D> texture) {
    GameManager* gm = GameManager::instance;
    GameObject* parent = gm ? gm->snapperBakeParent.get() : nullptr;
    if (!parent) return;
    if (Camera* camera = MainCamera()) {
        DOMove(camera->transform(), kPlateCamera, 0.3f);
        DORotate(camera->transform(), kPlateCameraEuler, 0.3f);
    }
    Transform& cake = parent->transform();
    // The cake came back as a child of the mould. It is detached before the mould slides off, or
    // it would be carried along.
    cake.SetParent(nullptr, true);
    SequenceHandle seq = NewSequence();
    // Join runs the rise together with the turn before it, while Append waits for the earlier
    // steps to end.
    seq.Append(DORotate(cake, Vec3(70, 0, 0), 1.0f)).Join(DOMove(cake, kCakeInAir, 1.0f));
    // A turn and a half in the air, then it settles flat.
    seq.Append(DOLocalRotate(cake, Vec3(270, 0, 0), 2.0f, RotateMode::FastBeyond360).SetRelative());
    seq.Append(DORotate(cake, Vec3(0), 1.0f));
    if (Camera* camera = MainCamera()) seq.Join(DOMove(camera->transform(), kShowCamera, 1.0f));
    seq.AppendCallback([this] {
        // The plate slides in under the cake while the mould leaves the other way.
        if (bottomPad) {
            bottomPad->SetActive(true);
            Transform& pad = bottomPad->transform();
            // The plate starts 10 units lower in x than its place and moves up to it, while the
            // mould goes 10 units the opposite way from where it stands.
            pad.SetPosition(originBottomPadPos - Vec3(10, 0, 0));
            DOMove(pad, originBottomPadPos, 1.0f);
        }
        if (bakeMould) DOMoveX(bakeMould->transform(), 10, 1.0f).SetRelative();
    });
    // The two slides run outside the sequence, so this wait of the same length holds the cut back
    // until the plate is in place.
    seq.AppendInterval(1.0f);
    seq.AppendCallback([texture] {
        // The manager is looked up afresh, since the one found at the start may be gone after five
        // seconds.
        GameManager* manager = GameManager::instance;
        if (!manager) return;
        manager->SliceSnapperBake();
        manager->ShowSnapperBake(texture);
    });
    seq.SetTarget(parent);
}

}  // namespace df
