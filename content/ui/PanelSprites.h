#pragma once
// The pictures of the level's panels, drawn in code: the choice rows' icons (tastes, moulds, toppings,
// glasses, spoons, pots), the guest bubbles, the celebration titles and digits, the unlock strip and
// the panels' own shapes. Each sprite is named after the last part of its path ("Strawberry" for
// "SpritePrefab/Taste/Strawberry"), which is the name the rows and the scripts read back.

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

namespace df {

class GameData;

class PanelSprites {
  public:
    // Shapes of the panels, tinted by the images that show them.
    static inline const std::string kRoundRect = "UISprites/round_rect";
    static inline const std::string kPill = "UISprites/pill";
    static inline const std::string kCircle = "UISprites/circle";
    static inline const std::string kStar = "UISprites/star";
    static inline const std::string kStarFlash = "UISprites/star_flash";
    static inline const std::string kCoin = "UISprites/coin";
    static inline const std::string kCoinQuarters = "SpritePrefab/coin_quarters";  // a texture
    static inline const std::string kFinger = "UISprites/finger";
    static inline const std::string kArrow = "UISprites/arrow";
    static inline const std::string kGear = "UISprites/gear";
    static inline const std::string kRetry = "UISprites/retry";
    static inline const std::string kShop = "UISprites/shop";
    static inline const std::string kUpgrade = "UISprites/upgrade";
    static inline const std::string kVip = "UISprites/vip";
    static inline const std::string kBubble = "UISprites/bubble";
    static inline const std::string kPopsicleTasteButtonBg = "UISprites/popsicleTasteButtonBg";
    static inline const std::string kSnapperBakeTasteButtonBg = "UISprites/snapperBakeTasteButtonBg";
    static inline const std::string kStripDone = "UnlockPrefab/reward_progress_complete";
    static inline const std::string kChurnCup = "UISprites/churn_cup";            // the stirring bar's
    static inline const std::string kChurnMcFlurry = "UISprites/churn_mcflurry";  // pictures

    // Everything that does not depend on the game data: shapes, titles in both languages, digits, strip.
    static void RegisterFixed();
    // One picture per record that the rows, the unlock panel and the guest bubbles load. With
    // onlyMissing, paths that already hold a sprite are left alone (a reload adds the new records).
    static int RegisterForData(const GameData& gd, bool onlyMissing);

    // The sprite at path, or null.
    static SpritePtr Get(const std::string& path);
    // A rounded box or a pill drawn for one widget size (reference units), so the corners stay round;
    // made once per size and kept under "UISprites/round_rect_WxH" / "UISprites/pill_WxH".
    static SpritePtr RoundRectFor(Vec2 size, float radius = 36.0f);
    static SpritePtr PillFor(Vec2 size);
};

}  // namespace df
