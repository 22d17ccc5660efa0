/*
 * Turns and tints the soft-serve levers, and pours the cone's cream as a stream falling onto the
 * tip of a growing tube. StartDispense opens a squeeze by replacing the live stream; FollowCream
 * then turns timer over duration into a tube length, and FollowEndPosition hands the tube's tip to
 * the stream as its target. InitDuration has to run first, or the tube stays at its shortest. The
 * stream is held by a handle, so each use checks that it still exists.
 */
#include "game/foods/McEmitterSetting.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "game/foods/SpiralCream.h"
#include "game/foods/Stream.h"
#include "game/foods/VoskCurvedLine3D.h"

namespace df {

namespace {

// The shortest tube there is: the cone shows a dab of cream before the first squeeze.
constexpr float kShortestCream = 0.02f;
constexpr float kCapSeconds = 0.15f;
constexpr float kCapWait = 0.3f;
constexpr float kReadyMove = 0.3f;

Renderer* LeverRenderer(Transform* lever) {
    return lever ? lever->gameObject()->GetComponentInChildren<Renderer>(true) : nullptr;
}

}  // namespace

// --- The levers ---

void McEmitterSetting::SetCurCaoKong(int index) {
    // An index outside the list leaves the previous lever current instead of clearing it.
    if (index < 0 || index >= static_cast<int>(caokongs.size())) return;
    curCaokong = caokongs[index];
}

void McEmitterSetting::SetCaokongColor(int index, const Color& color) {
    if (index < 0 || index >= static_cast<int>(caokongs.size())) return;
    if (Renderer* r = LeverRenderer(caokongs[index].get()); r && r->material()) r->material()->SetColor(color);
}

Color McEmitterSetting::CaokongColor(int index) const {
    // White also stands for a missing lever, renderer or material, so a caller cannot tell those
    // from a white lever.
    if (index < 0 || index >= static_cast<int>(caokongs.size())) return Color(1, 1, 1, 1);
    Renderer* r = LeverRenderer(caokongs[index].get());
    return r && r->material() ? r->material()->color() : Color(1, 1, 1, 1);
}

void McEmitterSetting::RotateCaokong(const Vec3& euler) {
    // The angles replace the lever's rotation, so a caller easing it back passes the whole
    // remaining angle each frame.
    if (Transform* lever = curCaokong.get()) lever->SetEulerAngles(euler);
}

// --- The dispensing ---

void McEmitterSetting::InitDuration(const std::vector<float>& curveTimes) {
    // Adds to what is there: sections of 2, 3 and 4 seconds give 9, and a second call with them
    // gives 18.
    for (float t : curveTimes) duration += t;
}

Stream* McEmitterSetting::LiveStream() const {
    return coneStream.get();
}

void McEmitterSetting::SetColor(Color c, float creamLength) {
    curStreamColor = c;
    if (spiralCream) spiralCream->SetColor(c, creamLength);
    if (Stream* s = LiveStream()) s->mat->SetColor(c);
}

void McEmitterSetting::StartDispense() {
    ++streamIndex;
    // The old stream is stopped before coneStream is overwritten below; afterwards nothing here
    // could reach it.
    if (Stream* s = LiveStream()) s->StopDispense();
    if (waterDropsFx) waterDropsFx->SetActive(true);
    GameObject* obj = streamPrefab.empty() ? GameObject::Create("stream", &transform())
                                           : Instantiate(streamPrefab, &transform());
    obj->SetName("stream" + std::to_string(streamIndex));
    Stream* stream = obj->GetComponent<Stream>();
    if (!stream) stream = obj->AddComponent<Stream>();
    stream->StartDispense();
    coneStream = stream;
    stream->mat->SetColor(curStreamColor);
}

void McEmitterSetting::StopDispense() {
    if (waterDropsFx) waterDropsFx->SetActive(false);
    // The handle is not cleared, so IsDropping and the index checks go on answering for this
    // stream while it exists.
    if (Stream* s = LiveStream()) s->StopDispense();
}

bool McEmitterSetting::IsDropping() const {
    const Stream* s = LiveStream();
    return s && s->dropping;
}

bool McEmitterSetting::IsReachedStartIndex() const {
    const Stream* s = LiveStream();
    return s && s->IsReachedStartIndex();
}

bool McEmitterSetting::IsReachedEndIndex() const {
    const Stream* s = LiveStream();
    return s && s->IsReachedEndIndex();
}

void McEmitterSetting::FollowEndPosition() {
    // targetPoint is in the stream's local space, hence the conversion from the world tip;
    // SetTargetPoint stores its argument unconverted.
    if (Stream* s = LiveStream()) s->targetPoint = s->transform().InverseTransformPoint(EndPosition());
}

void McEmitterSetting::SetTargetPoint(const Vec3& target) {
    if (Stream* s = LiveStream()) s->targetPoint = target;
}

void McEmitterSetting::ToggleStream(bool show) {
    if (Stream* s = LiveStream()) s->gameObject()->SetActive(show);
}

Vec3 McEmitterSetting::EndPosition() const {
    return spiralCream ? spiralCream->EndPosition() : Vec3(0);
}

bool McEmitterSetting::IsEndCream() const {
    const VoskCurvedLine3D* tube = spiralCream ? spiralCream->GetCurvedLine() : nullptr;
    // The margin absorbs rounding: a spiral 5 long counts as finished once more than 4.99 of it
    // shows.
    return tube && tube->max_length > tube->totalDistance - 0.01f;
}

void McEmitterSetting::FollowCream() {
    VoskCurvedLine3D* tube = spiralCream ? spiralCream->GetCurvedLine() : nullptr;
    if (!tube) return;
    timer += Time::deltaTime();
    DispenserGetReady(false);
    // Without section times there is nothing to fill; the tube stays a dab.
    const float share = duration > 0.0f ? timer / duration : 0.0f;
    // With 2 of 8 seconds squeezed on a spiral 4 long, the share is 0.25 and the tube shows a
    // length of 1.
    tube->max_length = std::max(share * tube->TotalDistance(), kShortestCream);
    tube->Refresh();
}

void McEmitterSetting::DispenserGetReady(bool isFirst, std::function<void()> arrived) {
    const Vec3 end = EndPosition();
    Transform& t = transform();
    const Vec3 over(end.x, t.position().y, end.z);
    // Later calls run every frame of flow, so the machine jumps straight there and `arrived` is
    // not called.
    if (!isFirst) {
        t.SetPosition(over);
        return;
    }
    auto move = DOMove(t, over, kReadyMove);
    if (arrived) move.OnComplete(std::move(arrived));
}

Routine McEmitterSetting::SetValueLerp(float origin, float end, bool isNeedInvoke) {
    if (!isNeedInvoke) co_await WaitForSeconds{kCapWait};
    float t = 0.0f;
    while (t < kCapSeconds) {
        SetEndCapLength(origin + (end - origin) * (t / kCapSeconds));
        co_await NextFrame{};
        t += Time::deltaTime();
    }
    // The loop ends just short of the target, so the exact end value is set here.
    SetEndCapLength(end);
}

void McEmitterSetting::SetEndCapLength(float length) {
    if (spiralCream) spiralCream->SetEndCapLength(length);
}

}  // namespace df
