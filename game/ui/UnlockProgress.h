#pragma once
// What the unlock panel shows after a finished level: computed from the store and the data, so the
// panel only draws it.

#include <string>
#include <vector>

#include "game/data/GameRecords.h"

namespace df {

// One node of the stage strip, in level order.
struct UnlockStripNode {
    int level = 0;
    std::string sprite;        // "" keeps the template's (done) sprite
    bool special = false;      // carries a special reward: gets the "UnlockPrefab/UnlockImage" marker
    std::string markerSprite;  // unlocked picture of the reward item; "" keeps the marker's (turntable)
};

struct UnlockProgress {
    enum class View { NextLevel, Locked, Earned };

    View view = View::NextLevel;
    UnlockGoods* item = nullptr;         // the item being earned (null for NextLevel when all are owned)
    int level = 0;                       // "GameLevel"
    int lastLevel = 0;                   // "LastLevel" before this panel
    int degree = 0;                      // "UnlockDegree" after counting this level
    float fillFrom = 0.0f;               // fill amount at the start of the animation
    float fillTo = 0.0f;                 // fill amount it grows to
    bool granted = false;                // a free item became owned
    bool offeredForVideo = false;        // an ad item: owned only once the video is watched
    bool luckLevel = false;              // continuing leads to the turntable scene
    bool compactStrip = false;           // 4 nodes or fewer: grid spacing (44, 0)
    bool bigPicture = false;             // not "gameplay": pictures are 280 x 280
    std::vector<UnlockStripNode> strip;  // locked view only
};

}  // namespace df
