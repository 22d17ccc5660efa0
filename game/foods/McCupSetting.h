#pragma once
// The cup that holds a soft-ice food (the McFlurry cup, and the cone's container): where its taste tips
// show, the pouring point the topping bottle follows, the centre that keeps landed toppings, the spoon's
// attachment, its body and effects. Pieces that touch the cup itself do not count as landed.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TransformRef.h"
#include "game/level/ModelBaseSetting.h"

namespace df {

class GameObject;
class ParticleEffect;

class McCupSetting : public ModelBaseSetting {
  public:
    TransformRef tasteTipsPos;
    TransformRef mcSeasoningPoint;   // above the cup: the bottle in use follows it
    TransformRef mcSeasoningCenter;  // the cup's centre: kept toppings hang under it
    TransformRef spoonPos;
    Vec3 originSeasoningPos{0};      // mcSeasoningPoint's local position at creation
    TransformRef xueGaoJia;          // the cone's stand
    TransformRef body;
    std::vector<std::string> creamCups;  // template paths of the bodies OnInit can put in the cup
    Handle<ParticleEffect> showFx, waterDropsFx, starFx;
    Handle<GameObject> targetLine;
    // Set on the McFlurry's cup: any piece of the "McSeasoning" layer touching it is not kept.
    bool isMcFlurryCup = true;

    void OnCreate() override;
    void OnInit(int index);
    GameObject* GetTargetLine() const { return targetLine.get(); }
    void ShowStarFx();
    void HideStarFx();
    void PlayWaterDropFx(bool play);
    void PlayShowFx();
    void HideXueGaoJia();
    void HideBody();
    Transform* GetTasteTipsPos() override { return tasteTipsPos.get(); }

    void OnTriggerStay(Collider& other) override;
    void OnCollisionStay(const Collision& collision) override;

  private:
    void Touched(GameObject& other);
};

}  // namespace df
