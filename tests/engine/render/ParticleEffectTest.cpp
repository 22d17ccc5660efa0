/*
 * Runs particle effects through engine ticks and checks emission, motion, fading, stopping and how
 * calls spread to child effects. The fixture owns the Engine and makes effects that start playing
 * on creation, so the tests set their values before the first tick. Expected counts follow from
 * time, where sixty ticks make one second, multiplied by the emission rate.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/ParticleEffect.h"

namespace df {
namespace {

class Particles : public ::testing::Test {
protected:
    ParticleEffect* MakeEffect(const std::string& name, Transform* parent = nullptr) {
        auto* e = GameObject::Create(name, parent)->AddComponent<ParticleEffect>();
        // A known starting value, so a test can tell an effect that was skipped from one that was
        // changed.
        e->startSpeed = 1;
        return e;
    }
    Engine engine;
};

TEST_F(Particles, StartSpeedReachesEveryChildButFaguang) {
    ParticleEffect* fire = MakeEffect("cooktopFireFx");
    ParticleEffect* flame = MakeEffect("flame", &fire->transform());
    ParticleEffect* glow = MakeEffect("faguang", &fire->transform());
    // Sits two levels down, so the call has to go through the whole subtree and not just the
    // direct children.
    ParticleEffect* spark = MakeEffect("spark", &flame->transform());
    spark->gameObject()->SetActive(false);  // hidden children count too

    ParticleEffect::SetStartSpeedInChildren(*fire->gameObject(), 2.5f);
    EXPECT_FLOAT_EQ(fire->startSpeed, 2.5f);
    EXPECT_FLOAT_EQ(flame->startSpeed, 2.5f);
    EXPECT_FLOAT_EQ(spark->startSpeed, 2.5f);
    EXPECT_FLOAT_EQ(glow->startSpeed, 1.0f);

    ParticleEffect::SetStartSpeedInChildren(*fire->gameObject(), 1.0f);
    EXPECT_FLOAT_EQ(flame->startSpeed, 1.0f);
}

TEST_F(Particles, EmitsAtItsRateAndMovesAlongItsForwardAxis) {
    ParticleEffect* e = MakeEffect("reqi");
    e->transform().SetPosition({0, 2, 0});
    e->transform().SetEulerAngles({-90, 0, 0});  // forward is up
    // Without a spread the particles move straight along forward, and the long lifetime below
    // keeps all of them alive for the count.
    e->coneAngle = 0;
    e->emissionRate = 30;
    e->startLifetime = 10;
    e->startSpeed = 2;
    ASSERT_TRUE(e->isPlaying());  // played when shown
    engine.RunTicks(60);
    EXPECT_NEAR(e->particleCount(), 30, 1);
    for (int i = 0; i < e->particleCount(); ++i) {
        // After age seconds at speed 2 a particle has risen 2 * age above the emitter at y = 2; at
        // age 0.5 it is at y = 3.
        const Vec3 expected(0, 2 + 2 * e->ParticleAge(i), 0);
        EXPECT_TRUE(glm::length(e->positions()[static_cast<std::size_t>(i)] - expected) < 1e-3f);
    }
}

TEST_F(Particles, ParticlesDieAndFadeOverTheirLifetime) {
    ParticleEffect* e = MakeEffect("fx");
    e->startLifetime = 0.5f;
    e->emissionRate = 60;
    e->startColor = {1, 1, 1, 1};
    e->endColor = {1, 1, 1, 0};
    // Two seconds are four lifetimes, so births and deaths balance at 60 * 0.5 = 30 particles.
    engine.RunTicks(120);
    EXPECT_LE(e->particleCount(), 31);
    EXPECT_GE(e->particleCount(), 29);
    for (int i = 0; i < e->particleCount(); ++i)
        EXPECT_NEAR(e->ParticleColor(i).a, 1 - e->ParticleAge(i) / 0.5f, 1e-5f);
}

TEST_F(Particles, StopLetsParticlesFadeAndHidingClearsThem) {
    ParticleEffect* e = MakeEffect("sliceSnapperBakeFx");
    e->startLifetime = 0.5f;
    e->emissionRate = 20;
    engine.RunTicks(30);
    ASSERT_GT(e->particleCount(), 0);
    e->Stop();
    EXPECT_FALSE(e->isPlaying());
    EXPECT_FALSE(e->isEmitting());
    EXPECT_TRUE(e->IsAlive());
    // Forty ticks are about 0.67 seconds, longer than the lifetime of 0.5, so the last particle is
    // gone.
    engine.RunTicks(40);
    EXPECT_EQ(e->particleCount(), 0);

    e->Play();
    engine.RunTicks(30);
    ASSERT_GT(e->particleCount(), 0);
    e->gameObject()->SetActive(false);
    // No tick runs in between: hiding clears the particles at once, unlike Stop.
    EXPECT_EQ(e->particleCount(), 0);
    EXPECT_FALSE(e->isPlaying());
    e->gameObject()->SetActive(true);  // shown again: plays again
    EXPECT_TRUE(e->isPlaying());
}

TEST_F(Particles, OneShotEffectEndsAfterItsDuration) {
    ParticleEffect* e = MakeEffect("eatFoodFx");
    e->looping = false;
    e->duration = 0.5f;
    e->startLifetime = 0.25f;
    e->emissionRate = 40;
    // Half a second uses up the duration, but the effect counts as playing until its last
    // particles die. They need another 0.25 seconds, or 15 ticks, which the 20 below cover.
    engine.RunTicks(30);
    EXPECT_FALSE(e->isEmitting());
    EXPECT_TRUE(e->isPlaying());
    engine.RunTicks(20);
    EXPECT_FALSE(e->isPlaying());
    EXPECT_EQ(e->particleCount(), 0);
}

TEST_F(Particles, PlayWithChildrenAndBursts) {
    ParticleEffect* root = MakeEffect("eatFoodFx");
    root->playOnAwake = false;
    // The effect already started when it was made, so clearing playOnAwake alone would not stop
    // it.
    root->Stop();
    ParticleEffect* child = MakeEffect("crumbs", &root->transform());
    child->Stop();
    child->burstCount = 12;
    root->Play();
    EXPECT_TRUE(child->isPlaying());
    // The burst comes out within Play itself, before any tick.
    EXPECT_EQ(child->particleCount(), 12);
    // With false the stop stays on this effect and its children play on.
    root->Stop(false);
    EXPECT_FALSE(root->isPlaying());
    EXPECT_TRUE(child->isPlaying());
}

TEST_F(Particles, TimeScaleZeroFreezesThem) {
    ParticleEffect* e = MakeEffect("fx");
    engine.RunTicks(10);
    // A copy, not a reference, so it keeps the state from before the freeze.
    const auto positions = e->positions();
    engine.SetTimeScale(0);
    engine.RunTicks(30);
    EXPECT_EQ(e->positions(), positions);
}

TEST_F(Particles, SameSeedSameParticles) {
    ParticleEffect* a = MakeEffect("a");
    ParticleEffect* b = MakeEffect("b");
    engine.RunTicks(40);
    ASSERT_GT(a->particleCount(), 0);
    // Both effects have equal settings and ran the same ticks. Exact equality shows that neither
    // the name nor the order of creation affects the random numbers.
    EXPECT_EQ(a->velocities(), b->velocities());
}

}  // namespace
}  // namespace df
