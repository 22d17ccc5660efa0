#pragma once
// On every topping piece template: drops the piece (from the popsicle's shaker or a bottle), and
// notes when it lands on food, so the pieces that missed can be hidden later.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace df {

class Collider;
class Rigidbody;
class Mesh;

class SeasoningController : public Component {
  public:
    // Layer of the food surfaces where popsicle toppings land.
    static constexpr int kFoodSurfaceLayer = 8;
    // Collision group of the pieces: they land on what lies below them, never on each other.
    static constexpr std::uint32_t kPieceGroup = 1;
    // Seconds of the drop tween, and the piece's speed when physics takes it over.
    static constexpr float kMinDropTime = 0.3f, kMaxDropTime = 0.4f;
    // A piece slower than this for kRestFrames frames in a row has come to rest.
    static constexpr float kRestSpeed = 0.05f;
    static constexpr int kRestFrames = 6;

    bool isTrigger = false;                            // landed on food (popsicle, cream or cone)
    bool isNeedRndColor = false;                       // bottle toppings: a random palette colour per piece
    std::vector<std::shared_ptr<Mesh>> meshSeasoning;  // bottle toppings: one shape per piece, at random

    // Popsicle burst: placed over origin (the shaker's position when it scattered), dropped by a
    // tween, then carried by physics until it rests on the mould's bottom. The piece is a root object
    // until then, which is the same frame as an empty holder at origin and spares destroying one.
    void OnInit(const Vec3& origin);
    // Bottle topping: a random shape, released at the bottle's emitter point.
    void McOnInit(const Vec3& emitterPoint);

    // True while the piece is in its drop tween (no physics yet).
    bool dropping() const { return dropping_; }
    // True once the piece has come to rest and left the physics world.
    bool settled() const { return settled_; }

    void OnTriggerStay(Collider& other) override;
    void Update() override;

  private:
    void Land();
    void SetPhysicsEnabled(bool enabled);

    bool dropping_ = false;
    bool settleWhenAsleep_ = false;
    bool settled_ = false;
    int restFrames_ = 0;  // frames in a row the piece has barely moved
    Handle<Rigidbody> body_;
};

}  // namespace df
