#pragma once
// The falling ribbon of soft ice from the machine's nozzle to the top of the cream: a two-point line
// whose end runs down to its target while dispensing, and which falls away (end, then start) when the
// squeeze stops, then destroys itself. Each squeeze has a stream of its own.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"

namespace df {

class LineRenderer;

enum class ScrollDirection { Horizontal = 0, Vertical = 1 };

class Stream : public Component {
  public:
    float scrollSpeed = 1.0f;
    float dropSpeed = 3.0f;
    ScrollDirection scrollDirection = ScrollDirection::Vertical;
    Vec3 targetPoint{0};  // in the stream's own space
    MaterialPtr mat;
    LineRenderer* lineRenderer = nullptr;
    RoutineHandle dispenseCo;
    bool dispensing = false;
    bool dropping = false;
    float defaultDistance = 2.0f;
    static constexpr int START_INDEX = 0;
    static constexpr int END_INDEX = 1;

    void Awake() override;
    void Start() override;
    void Update() override;

    void StartDispense();
    void StopDispense();
    void ForceDestroy();

    bool IsReachedStartIndex() const;
    bool IsReachedEndIndex() const;

  private:
    void ResetStream();
    Routine Dispense();
    Routine Drop();
};

}  // namespace df
