/*
 * Checks how settings are read from JSON and what is logged on the way. A missing or odd field is
 * logged by its path and the rest is still returned; text that doesn't parse, or a file that
 * doesn't exist, gives no settings at all.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/PlatformSettings.h"

namespace df {
namespace {

TEST(PlatformSettingsTest, TheShippedFileHasEverySettingInItsForm) {
    Resources::SetAssetRoot(std::string(DF_SOURCE_DIR) + "/assets");
    LogCapture log;
    auto settings = PlatformSettings::Load();
    ASSERT_TRUE(settings.has_value());
    // The message is evaluated just when the expectation fails, so lines()[0] is not read from an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
    EXPECT_EQ(settings->StoreLink(), "market://details?id=" + settings->store.packageId);
    EXPECT_FALSE(settings->ads.placements.upgradeRewarded.empty());
    EXPECT_FALSE(settings->analytics.channel.empty());
}

TEST(PlatformSettingsTest, EachMissingOrOddFieldIsNamed) {
    LogCapture log;
    // Mixes a good field, a string of the wrong form, a number where a string belongs and a whole
    // section left out.
    auto settings = PlatformSettings::Parse(R"({
        "ads": {"appId": "a3f9c27e1b04d6", "appKey": "NOT-HEX", "placements": {"rewarded": 5}},
        "store": {"packageId": "com.dessertfactory.game"}
    })",
                                            "settings.json");
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->ads.appId, "a3f9c27e1b04d6");
    EXPECT_EQ(settings->store.packageId, "com.dessertfactory.game");
    // A value of the wrong type leaves the field empty instead of being converted to "5".
    EXPECT_TRUE(settings->ads.placements.rewarded.empty());
    EXPECT_TRUE(log.Contains("settings.json: \"ads/appKey\" has an unexpected form"));
    EXPECT_FALSE(log.Contains("NOT-HEX")) << "a key's value is never logged";
    EXPECT_TRUE(log.Contains("\"ads/placements/rewarded\" is missing or not a string"));
    EXPECT_TRUE(log.Contains("\"analytics/appKey\" is missing"));
    EXPECT_TRUE(log.Contains("\"analytics/channel\" is missing"));
    // A field that passes is not mentioned.
    EXPECT_FALSE(log.Contains("ads/appId"));
}

TEST(PlatformSettingsTest, MalformedOrMissingFilesAreReported) {
    LogCapture log;
    EXPECT_FALSE(PlatformSettings::Parse("{\"ads\": ", "settings.json").has_value());
    EXPECT_TRUE(log.Contains("settings.json:1:"));
    // The asset root is global and stays changed, so a test that needs the shipped files sets it
    // first, as the one above does.
    Resources::SetAssetRoot("/nonexistent");
    EXPECT_FALSE(PlatformSettings::Load().has_value());
    EXPECT_TRUE(log.Contains("\"/nonexistent/data/settings.json\" does not exist")) << "where it was looked for";
}

}  // namespace
}  // namespace df
