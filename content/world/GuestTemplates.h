#pragma once
// The customers: one figure (content/meshes/GuestMeshes) whose face patch shows one cell of a painted
// 2x2 face atlas, two hands with the food points joined to the shoulders by sleeves, an eating
// effect; VIP customers add a halo animation and sparkles. Registered as "GuestPrefab/Guest" + n and "GuestPrefab/RewardGuest/Guest" + n.
// Also the six emoji pictures of the reaction box and the customers' animator controller.

#include <memory>
#include <string>
#include <vector>

#include "content/meshes/GuestMeshes.h"
#include "engine/ui/Sprite.h"
#include "game/level/GamePhase.h"

namespace df {

class AnimatorController;
class GameObject;
class Texture2D;

class GuestTemplates {
  public:
    static constexpr int kOrdinaryCount = 6;
    static constexpr int kVipCount = 2;  // RewardGuest/Guest1 and Guest2
    static constexpr int kCell = 192;    // pixels of one face in the atlas: smooth at the size the face is seen

    // Sad top right, Idle top left, Happy bottom left, Wink bottom right: the cells the face offsets pick.
    static std::shared_ptr<Texture2D> MakeFaceAtlas(int variant);
    // Sad .. Angery in Expression order.
    static std::vector<SpritePtr> MakeEmojiSprites();
    // The same, painted once for the run: no one draws on them, so every guest and level shares them
    // (and the window uploads them once).
    static std::shared_ptr<Texture2D> FaceAtlas(int variant);
    static const std::vector<SpritePtr>& EmojiSprites();
    static std::shared_ptr<AnimatorController> Controller();

    // The hair template n wears (the ordinary ones, or the VIP ones numbered from 1).
    static guest::Hair HairOf(int n, bool vip);

    static GameObject* BuildOrdinary(int n);
    static GameObject* BuildVip(int n);

    // Registers every template, the emoji sprites ("SpritePrefab/Emoji/" + index) and the controller
    // ("GuestPrefab/GuestController").
    static void RegisterAll();

    // Where a point of a cell lands in the atlas, for tests that read the painted faces.
    static void CellOrigin(Expression expression, int& x0, int& y0);
};

}  // namespace df
