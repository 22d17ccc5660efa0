/*
 * Starts the game through its start scene on a fixed clock and checks what is left behind:
 * initialized services, the level scene running, and the login times and language in the store.
 * StartGame sets the clock, loads the start scene and ticks, after which the tests read the store
 * or the services. The store outlives a single start, so a test can start the game twice and see
 * what the second start keeps.
 */
#include "engine/core/Log.h"
#include "engine/platform/SystemLanguage.h"
#include "game/data/L.h"
#include "game/data/Scenes.h"
#include "game/services/BinaryDate.h"
#include "game/services/StartScene.h"
#include "tests/game/services/ServicesTestKit.h"

namespace df::testing {
namespace {

class StartUp : public SdkServicesTest {
  protected:
    void SetUp() override {
        SdkServicesTest::SetUp();
        RegisterStartScene(*engine);
        engine->RegisterScene(Scenes::INDEX_SCENE, [] { GameObject::Create("Level"); });
    }
    void TearDown() override {
        // The override is static and would otherwise carry over into whichever test runs next.
        SystemLanguage::ClearOverride();
        SdkServicesTest::TearDown();
    }
    // A start of the game at the given local time.
    void StartGame(std::int64_t now) {
        // The clock is fixed before the load, so that the login stamps written during the start
        // carry this time.
        Clock::SetFixed(now);
        engine->LoadSceneNow(START_SCENE);
        engine->Tick();
        engine->Tick();
    }
};

TEST_F(StartUp, TheStartSceneStartsTheServicesAndMovesOnToTheLevel) {
    SystemLanguage::SetOverride("en");
    StartGame(Clock::HeadlessNow());
    EXPECT_EQ(engine->activeScene(), Scenes::INDEX_SCENE);
    EXPECT_NE(GameObject::Find("Level"), nullptr);
    EXPECT_TRUE(SDKManager::initialized);
    EXPECT_TRUE(Analytics::Get().initialized());
    EXPECT_TRUE(network().initialized());
    EXPECT_TRUE(network().IsInterstitialReady(SDKManager::Settings().ads.placements.interstitial));
    EXPECT_EQ(store().GetString(G::LANG, ""), "en");
}

TEST_F(StartUp, TheFirstLoginTimeIsWrittenOnceAndTheLatestOnEveryStart) {
    const std::int64_t first = Clock::TicksFromCivil(2026, 5, 1, 9, 30, 0);
    const std::int64_t later = Clock::TicksFromCivil(2026, 5, 4, 18, 0, 0);
    StartGame(first);
    StartGame(later);
    EXPECT_EQ(BinaryDate::TicksOf(store().GetString(G::FIRST_LOGIN_TIME, "")), first);
    EXPECT_EQ(BinaryDate::TicksOf(store().GetString(G::LOGIN_TIME, "")), later);
}

TEST_F(StartUp, TheDefaultLanguageComesFromTheDeviceOnlyWhenNoneIsStored) {
    struct Case {
        const char* system;
        const char* stored;
        const char* expected;
    };
    for (Case c :
         {Case{"en", "", "en"}, Case{"fr", "", "cn"}, Case{"zh", "", "cn"}, Case{"fr", "en", "en"}}) {
        // A new fixture per case gives an empty store; the language written by the previous case
        // would count as stored and hide the device's.
        TearDown();
        SetUp();
        SystemLanguage::SetOverride(c.system);
        if (*c.stored) store().SetString(G::LANG, c.stored);
        StartGame(Clock::HeadlessNow());
        EXPECT_EQ(store().GetString(G::LANG, ""), c.expected) << c.system << " / " << c.stored;
    }
}

TEST_F(StartUp, AHeadlessRunStampsTheFixedTimeInTheStoredForm) {
    StartGame(Clock::HeadlessNow());
    Clock::Reset();
    // 1 January 2026, 12:00 local: 639 028 656 000 000 000 ticks, with the local mark in the top bits.
    EXPECT_EQ(Clock::Now(), 639028656000000000);
    // The mark sets bit 63, which lowers a signed value by 9223372036854775808: 639028656000000000
    // less that is -8584343380854775808.
    EXPECT_EQ(store().GetString(G::FIRST_LOGIN_TIME, ""), "-8584343380854775808");
}

}  // namespace
}  // namespace df::testing
