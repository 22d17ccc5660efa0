/*
 * Checks that AttachFrameServices connects the ad network to the engine: engine ticks advance the
 * ad, and presses don't reach the game while it is on screen.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/FrameServices.h"

namespace df {
namespace {

TEST(FrameServicesTest, AnAdOnScreenBlocksTheGamesInputUntilItCloses) {
    AdNetwork::Install(std::make_unique<AdNetwork>());
    Engine engine;
    AttachFrameServices(engine);
    AdNetwork& ads = AdNetwork::Get();
    ads.Init("app", "key");
    ads.LoadInterstitial("plmt_normal_level");
    engine.RunTicks(2);
    ASSERT_TRUE(ads.IsInterstitialReady("plmt_normal_level"));
    ads.ShowInterstitial("plmt_normal_level");
    ASSERT_TRUE(ads.IsShowing());
    engine.input().Push({PointerEventKind::MouseDown, {10, 10}, 0});
    engine.Tick();
    EXPECT_FALSE(Input::GetMouseButton(0)) << "the press lands on the ad, not the game";
    // The extra tenth of a second puts the close clear of the last tick's rounding.
    engine.RunSeconds(1.1f);  // the local network closes it after a second
    EXPECT_FALSE(ads.IsShowing());
    engine.input().Push({PointerEventKind::MouseDown, {10, 10}, 0});
    engine.Tick();
    EXPECT_TRUE(Input::GetMouseButton(0));
    // The blocker goes first, so none is left in place once the network it was attached for is
    // removed.
    engine.input().SetBlocker({});
    AdNetwork::Install(nullptr);
}

}  // namespace
}  // namespace df
