#pragma once
// The customer on each guest template: walks to the counter, shows the wanted food in a bubble, blinks,
// eats the food handed over and shows a face through the offset of its 2x2 face atlas.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/TransformRef.h"
#include "game/data/GameTypes.h"
#include "game/level/GamePhase.h"

namespace df {

class Animation;
class Animator;
class GameObject;
class Guests;
class Renderer;

class Guest : public Component {
  public:
    static constexpr float kWalkDuration = 1.5f;
    static constexpr float kShownScale = 8.0f;

    TransformRef targetIconPos;
    TransformRef popsiclePoint;
    TransformRef snapperBakePoint;
    TransformRef mcFlurryPoint;
    TransformRef coneIceCreamPoint;
    TransformRef rightHandPos;  // kept for the templates; nothing reads it
    std::string wantedItemId;
    Vec3 targetPos{0.0f};
    Handle<Animation> bgAni;  // VIP templates only
    Handle<GameObject> bgFx;
    Handle<GameObject> body;
    Handle<Renderer> bodyRender;  // material 1 carries the face atlas
    Handle<Animator> anim;
    Handle<Guests> gs;
    TransformRef eatFoodFx;  // child 0 always plays, child 1 or 2 by chance
    TransformRef targetFoodPos;
    Vec3 originRot{0.0f};

    // Set by the spawner before GuestBehaviour.
    TargetFood food = TargetFood::Popsicle;
    bool isVipLevel = false;
    // The taiyaki's bottom pad, moved to the mouth when the taiyaki is eaten.
    TransformRef bottomPad;

    void Awake() override;

    // Picks the hand point of this food as targetFoodPos.
    void SetTargetFood(TargetFood targetFood);
    void GuestBehaviour(bool isReset);
    void SetExpression(Expression expression);
    void EatPopsiclePrepare();
    void EatPopsicleStart();
    void ShowEatFood();
    void ResetTargetFoodRot();
    void ThinkAbout(const std::string& itemId);
    void PlayBgAni();

    // The main-texture offset that shows an expression; false for the faces the atlas lacks.
    static bool FaceOffset(Expression expression, Vec2& offset);
    // The eating state of a food and its normalised start time.
    static const char* EatStateName(TargetFood food);
    static float EatStartTime(TargetFood food);

    bool walking() const { return walking_; }

  private:
    Routine WalkIn();
    void Greet();

    bool walking_ = false;
};

}  // namespace df
