// The taiyaki line's templates and textures come from the data records: every fish mould has its pit,
// lid half, cake and slicing clip, every batter level its crusts, every bake-limit record its bar.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/GameContent.h"
#include "content/textures/SnapperBakeTextures.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/fluid/FluidCollider.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sliceable.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "game/data/G.h"
#include "game/data/ModelParam.h"
#include "game/foods/SnapperBakeRules.h"
#include "game/foods/SnapperBakeSetting.h"
#include "game/level/ModelController.h"
#include "tests/GameContentTest.h"

namespace df {
namespace {

class SnapperBakeTemplatesTest : public testing::GameDataTest {
  protected:
    // Mean of red, green and blue over all pixels, scaled to 0..1; alpha is left out. A single
    // pixel of (255, 0, 0) gives 255 / 765, about 0.33. The texture needs at least one pixel,
    // because the sum is divided by the pixel count.
    static float Brightness(const Texture2D& tex) {
        double sum = 0;
        for (const Color32& p : tex.data()) sum += p.r + p.g + p.b;
        return static_cast<float>(sum / (3.0 * 255.0 * static_cast<double>(tex.data().size())));
    }
};

TEST_F(SnapperBakeTemplatesTest, EveryFishMouldHasItsPitLidHalfCakeAndClip) {
    // The loop runs over the loaded records, so a mould added to the data is checked here without
    // a change to the test.
    for (const SnapperBakeModel& model : G::dc.gd->snapperBakeModels) {
        SCOPED_TRACE(model.modelName);
        GameObject* mould = Instantiate(SnapperBakeRules::MouldTemplatePath(model.modelName));
        ASSERT_NE(mould, nullptr);
        auto* controller = mould->GetComponent<ModelController>();
        ASSERT_NE(controller, nullptr);
        const auto layout = ModelParam::Parse(model.param_);
        // This has to stop the test rather than just record a failure, because the layout is
        // dereferenced on the next line.
        ASSERT_TRUE(layout);
        // The names come from the record's parameter string, so a highlight that is renamed in the
        // data but not in the template shows up here.
        for (const std::string& name : layout->highlights) EXPECT_NE(controller->Highlight(name), nullptr) << name;
        EXPECT_GE(controller->movePathsArr.size(), 3u) << "a loop for the jug";
        EXPECT_NE(mould->GetComponentInChildren<FluidCollider>(), nullptr) << "the pit holds the batter";
        EXPECT_NE(Instantiate(SnapperBakeRules::MouldHalfTemplatePath(model.modelName)), nullptr);

        GameObject* cake = Instantiate(SnapperBakeRules::CakeTemplatePath(model.modelName));
        ASSERT_NE(cake, nullptr);
        EXPECT_NE(cake->GetComponent<Sliceable>(), nullptr);
        auto* renderer = cake->GetComponent<Renderer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_EQ(renderer->materials().size(), 2u) << "the crust and the cut face";
        // With one shared material, a texture set for the crust would also appear on the cut face.
        EXPECT_NE(renderer->GetMaterial(0), renderer->GetMaterial(1));
        auto* setting = cake->GetComponent<SnapperBakeSetting>();
        ASSERT_NE(setting, nullptr);
        ASSERT_TRUE(setting->reqi);
        EXPECT_FALSE(setting->reqi->gameObject()->activeSelf()) << "the steam waits for the cake to come out";
        // Two cakes of one mould do not share a material: painting one leaves the other.
        GameObject* other = Instantiate(SnapperBakeRules::CakeTemplatePath(model.modelName));
        EXPECT_NE(other->GetComponent<Renderer>()->GetMaterial(0), renderer->GetMaterial(0));

        auto clip = Resources::Load<AnimationClip>(SnapperBakeRules::SliceClipPath(model.modelName));
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->length(), 0.5f);
        std::vector<std::string> parts;
        for (const auto& binding : clip->bindings()) parts.push_back(binding.path);
        // The whole list is compared, so the clip must have exactly one binding for Head followed
        // by one for Tail; an extra binding or the reverse order fails.
        EXPECT_EQ(parts, (std::vector<std::string>{"Head", "Tail"}));
    }
}

TEST_F(SnapperBakeTemplatesTest, EachBakeDegreeBrownsTheCrustFurther) {
    for (const SnapperBakeModel& model : G::dc.gd->snapperBakeModels) {
        SCOPED_TRACE(model.modelName);
        // Brightness is at most 1, so starting at 2 lets the palest crust pass and gives each
        // later degree a real value to fall below.
        float last = 2;
        for (int degree = 0; degree <= 2; ++degree) {
            auto crust = Resources::Load<Texture2D>(SnapperBakeRules::CrustTexturePath(model.modelName, degree));
            ASSERT_NE(crust, nullptr) << degree;
            const float brightness = Brightness(*crust);
            EXPECT_LT(brightness, last) << "pale, then golden, then burnt";
            last = brightness;
        }
        EXPECT_NE(Resources::Load<Texture2D>(SnapperBakeRules::NormalTexturePath(model.modelName)), nullptr);
    }
}

TEST_F(SnapperBakeTemplatesTest, EachBakeLimitHasABarWithItsZonesWhereItsMarksAre) {
    for (const SnapperBakeMouldLimit& limit : G::dc.gd->snapperBakeMouldLimits) {
        SCOPED_TRACE(limit.id);
        auto bar = Resources::Load<Texture2D>(SnapperBakeRules::ProgressTexturePath(limit.id));
        ASSERT_NE(bar, nullptr);
        // Turns a fraction of the bar into a pixel column, rounding down, and reads row 1. On a
        // bar 200 wide, 0.5 reads column 100. The fraction must stay below 1, since 1 gives a
        // column one past the last.
        auto at = [&](float f) { return bar->GetPixel32(static_cast<int>(f * bar->width()), 1); };
        // The samples sit 0.02 to the side of a mark, so rounding at the border cannot decide the
        // colour. This needs each zone to be wider than 0.02 and the fail mark to lie more than
        // 0.02 before the end of the bar.
        EXPECT_EQ(at(limit.openMouldFrontGoodValue - 0.02f), Color32::FromColor(SnapperBakeTextures::RawZone()));
        EXPECT_EQ(at(limit.openMouldFrontGoodValue + 0.02f), Color32::FromColor(SnapperBakeTextures::GoodZone()));
        EXPECT_EQ(at(limit.openMouldPerfectValue + 0.02f), Color32::FromColor(SnapperBakeTextures::DoneZone()));
        EXPECT_EQ(at(limit.openMouldFailValue + 0.02f), Color32::FromColor(SnapperBakeTextures::BurntZone()));
    }
    // A burnt mark at the full bake leaves no burnt zone.
    auto never = SnapperBakeTextures::Bar(0.4f, 0.6f, 1.0f);
    // The last column is width - 1. With the final mark at 1.0, the done colour has to reach all
    // the way to it.
    EXPECT_EQ(never->GetPixel32(never->width() - 1, 1), Color32::FromColor(SnapperBakeTextures::DoneZone()));
}

TEST_F(SnapperBakeTemplatesTest, EveryTaiyakiLevelHasItsTargetPicture) {
    for (const LevelData& level : G::dc.gd->snapperBakeLevelDatas) {
        SCOPED_TRACE(level.targetIconName);
        // Looking the template up is enough here, since the test asks whether the picture is
        // registered and not what it is made of.
        EXPECT_NE(Resources::FindTemplate("TargetSnapperBakePrefab/" + level.targetIconName), nullptr);
    }
    // The counterpart of the loop above: a model name without a record must find nothing.
    EXPECT_EQ(Resources::FindTemplate("SnapperBakePrefab/Model99"), nullptr) << "not in the data";
}

}  // namespace
}  // namespace df
