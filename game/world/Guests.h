#pragma once
// The guest spawner of the level scene: picks this level's customer (the same one again on a retry),
// creates it from its template under itself and starts its arrival.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TransformRef.h"
#include "game/data/GameTypes.h"

namespace df {

class GameObject;
class Guest;
class Image;
class KeyValueStore;

// What the level controller knows of this level that the choice of the customer needs.
struct GuestLevel {
    int gameLevel = 1;
    int npcId = 0;  // of the global level record; > 0 marks a VIP level
    bool isRewardLevel = false;
    int rewardNpcName = 0;  // the reward level's customer
    int ordinaryGuestCount = 1;
    TargetFood food = TargetFood::Popsicle;
    std::string targetIconName;
};

struct GuestChoice {
    bool isReset = false;
    int n = 0;
    std::string path;  // template family + n
};

class Guests : public Component {
  public:
    static inline const std::string kOrdinaryFamily = "GuestPrefab/Guest";
    static inline const std::string kRewardFamily = "GuestPrefab/RewardGuest/Guest";
    // The walk runs just behind the table's back edge (z = -4), so the table hides the legs and the
    // guest is seen whole from the chest up, not as a head filling the view.
    static inline const Vec3 kSpawnerPos{12.0f, 3.3f, -5.5f};

    TransformRef targetPos;
    TransformRef popsiclePos;
    Handle<Image> GuestTargerIcon;     // child 0 shows the wanted food
    bool isSpecialNpc = false;         // kept for the scene; nothing reads it

    // Wired by the level controller before CreateGuest.
    GuestLevel level;
    TransformRef bottomPad;               // the scene's taiyaki bottom pad
    Handle<GameObject> specialLevelUIFx;  // shown when a VIP arrives

    // Which customer this level gets; writes "SpecialNpcLevel" for VIP levels. Does not store "GuestId".
    static GuestChoice ChooseGuest(const GuestLevel& level, KeyValueStore& store);
    static std::string BubbleSpritePath(TargetFood food, const std::string& targetIconName);

    // Creates and starts the level's customer; null (logged) when its template is missing.
    Guest* CreateGuest();
    Vec3 GetPopsicle() const;

  private:
    void SetBubbleSprite();
};

}  // namespace df
