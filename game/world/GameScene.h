#pragma once
// The physical set of the level scene: room, table, moulds, stick and sauce. Shows the set of the
// level's food at start and makes the set changes the food lines ask for.

#include "engine/core/Component.h"

namespace df {

class GameObject;
class MouldController;
class Transform;

class GameScene : public Component {
  public:
    static inline GameScene* instance = nullptr;

    bool isFail = false;
    Transform* popsiclePos = nullptr;  // the popsicle, its stick and sauce hang under it
    GameObject* bottomPad = nullptr;
    GameObject *mcCup = nullptr, *coneIceCreamContainer = nullptr, *mcEmitterMachine = nullptr;
    MouldController* mouldController = nullptr;

    void OnInit();
    void HideGameManagerScene();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace df
