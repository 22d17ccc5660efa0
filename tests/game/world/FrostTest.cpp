// Frost on a freezing mould: the mould's own materials whiten with the amount, the shared ones
// other pieces use stay as they are.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/Frost.h"

namespace df {
namespace {

// The lid and the table start with one shared material. Pointer comparisons show when the lid's
// part gets its own copy, and the overlay's alpha shows how strong the frost is.
TEST(Frost, TheMouldWhitensWithTheAmountAndTheSharedLookStays) {
    Engine engine;
    auto shared = std::make_shared<Material>("Toon", "Painted");
    GameObject* lid = GameObject::Create("lid");
    // The renderer sits on a child of the lid, so Frost, added to the lid itself, has to reach
    // down the hierarchy to find it.
    GameObject* part = GameObject::Create("model", &lid->transform());
    auto* renderer = part->AddComponent<MeshRenderer>();
    renderer->SetMaterial(shared);
    GameObject* other = GameObject::Create("table");
    other->AddComponent<MeshRenderer>()->SetMaterial(shared);

    auto* frost = lid->AddComponent<Frost>();
    frost->SetAmount(0);
    EXPECT_EQ(renderer->material(), shared) << "no frost, no materials of its own";
    frost->SetAmount(0.5f);
    // An assert, because the alphas read below mean something only once the part has left the
    // shared material.
    ASSERT_NE(renderer->material(), shared);
    const float half = renderer->material()->GetColor("_OverlayColor").a;
    frost->SetAmount(1.0f);
    const float full = renderer->material()->GetColor("_OverlayColor").a;
    EXPECT_GT(half, 0.0f);
    EXPECT_GT(full, half);
    EXPECT_FALSE(shared->HasProperty("_OverlayColor"));
    EXPECT_EQ(other->GetComponent<MeshRenderer>()->material(), shared);
    frost->SetAmount(2.0f);
    EXPECT_FLOAT_EQ(renderer->material()->GetColor("_OverlayColor").a, full) << "frost stops at full";
}

}  // namespace
}  // namespace df
