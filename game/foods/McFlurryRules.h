#pragma once
// The numbers behind the cup lines (the McFlurry, and the cone where it shares them): which topping
// pieces stay in the cup, what the stirring bar shows, where on the rim the spoon goes and whether the
// arrow was stopped in the good band. Kept apart from the scene so they can be checked on their own.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace df::McFlurryRules {

// A landed piece stays when its x is this close to the cup centre's x (the bound counts as inside).
constexpr float kKeepHalfWidth = 0.2f;
// Pour events that end the topping step by themselves.
constexpr int kPourEventsToEnd = 50;
// More pour events than this, then a lifted finger, offer the shake button.
constexpr int kPourEventsBeforeShake = 3;
// Seconds between pour events, and the shake of the bottle.
constexpr float kPourEventInterval = 0.07f;
constexpr float kBottleShakeInterval = 0.2f;
// Seconds of stirring that finish the McFlurry (and grow it to full size).
constexpr float kStirSeconds = 3.0f;
// The stirring bar's pictures.
constexpr int kChurnImages = 3;
// The arrow's travel across the spoon bar, in panel units, and its start.
constexpr float kArrowTravel = 324.0f;
constexpr float kArrowStartX = -162.0f;

bool KeepsTopping(float pieceX, float centreX);

// The sprite index the stirring bar's image `image` shows at progress t (0..1): drinkIcons[image + 1]
// once image < 3t - 1 (image 0 changes past one third, image 1 past two thirds), else drinkIcons[0].
int ChurnImageSprite(int image, float t);

// Where the arrow stands as a fraction of the bar: 0 at the left end, 1 at the right end.
float ArrowPercent(float arrowLocalX);

// The arrow counts as well placed strictly between the front-good and the end-back-good marks.
bool InGoodBand(float percent, float frontGood, float endBackGood);

// The rim points a spoon can go to, from the cup body's mesh vertices as they are: the top ring (within
// 0.01 of the highest y, which is at least 0), the front half (z <= 0.1) or the back half (z < 0),
// largest x first, equal x in mesh order.
std::vector<Vec3> RimPoints(const std::vector<Vec3>& vertices, bool backHalf = false);

// The point j of count for which j / count <= percent < (j + 1) / count; none outside [0, 1).
std::optional<int> RimPointIndex(int count, float percent);

// The spoon's turn about y at a rim point: the unsigned angle between (x, z) and (1, 0), in degrees.
float SpoonYaw(const Vec3& rimPoint);

// The McFlurry's scale after `seconds` of stirring, from its start scale to 1 in kStirSeconds.
Vec3 StirredScale(const Vec3& startScale, float seconds);

// The whole number in a model name once `word` is taken out ("Seasoning3" -> 3, "glass2" -> 2); none
// when what is left is not a number.
std::optional<int> NumberAfter(const std::string& name, const std::string& word);

// The part of an object's name up to its first "(" ("2(Clone)" -> "2").
std::string BaseName(const std::string& objectName);

}  // namespace df::McFlurryRules
