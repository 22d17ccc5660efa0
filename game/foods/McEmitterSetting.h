#pragma once
// The soft-serve machine. For the McFlurry: one lever per taste button, each coloured like its button,
// the lever of the taste being poured turning as the player holds. For the cone: a stream per squeeze
// from the nozzle to the tip of the cream, the cream tube growing along its spiral with the seconds
// squeezed, the machine kept over the tube's end, the tube's end opening and closing with the finger,
// and each taste's dye mark.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/TransformRef.h"

namespace df {

class GameObject;
class SpiralCream;
class Stream;

class McEmitterSetting : public Component {
  public:
    // --- The levers (McFlurry) ---
    std::vector<TransformRef> caokongs;  // the levers, by taste button
    TransformRef curCaokong;

    void SetCurCaoKong(int index);
    // The lever's own material takes the colour (each lever has a private copy).
    void SetCaokongColor(int index, const Color& color);
    Color CaokongColor(int index) const;
    Transform* GetCurCaoKao() const { return curCaokong.get(); }
    void RotateCaokong(const Vec3& euler);

    // --- The dispensing (cone) ---
    SpiralCream* spiralCream = nullptr;
    float timer = 0.0f;     // seconds of effective squeezing over the whole spiral
    float duration = 0.0f;  // seconds that fill the whole spiral
    Handle<Stream> coneStream;  // the current stream; empty once it has fallen away
    std::string streamPrefab;  // template path of a stream
    Color curStreamColor = Color::White();
    int streamIndex = 0;
    GameObject* waterDropsFx = nullptr;

    // The level's section times, added to duration.
    void InitDuration(const std::vector<float>& curveTimes);
    float GetDuration() const { return duration; }

    void SetColor(Color c, float creamLength);
    void StartDispense();
    void StopDispense();
    bool IsDropping() const;
    bool IsReachedStartIndex() const;
    bool IsReachedEndIndex() const;
    void FollowEndPosition();
    void SetTargetPoint(const Vec3& target);
    void ToggleStream(bool show);
    Vec3 EndPosition() const;
    bool IsEndCream() const;
    // One frame of flow: the tube grows by the frame's share of the spiral, the machine over its end.
    void FollowCream();
    // The machine over the tube's end (its own height kept); the first time by a 0.3 s move that ends
    // with `arrived`.
    void DispenserGetReady(bool isFirst, std::function<void()> arrived = {});
    // The tube's end cap from origin to end over 0.15 s (after 0.3 s unless isNeedInvoke).
    Routine SetValueLerp(float origin, float end, bool isNeedInvoke);
    void SetEndCapLength(float length);

  private:
    Stream* LiveStream() const;
};

}  // namespace df
