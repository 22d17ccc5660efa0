// Templates made from data records are found by family: the longest prefix a path starts with owns
// it, and a path no family owns says which families there are.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace df {
namespace {

// Each test registers families whose lookups are counted, then requests paths and reads the
// resulting object names to see which family answered. TearDown empties the registry, so no family
// carries over into the next test.
class ResourceFamilyTest : public ::testing::Test {
  protected:
    void TearDown() override { Resources::Clear(); }

    // A family whose records are the names in `records`; each template is an object named family/rest.
    static void Family(const std::string& prefix, std::map<std::string, int>* asked,
                       std::initializer_list<const char*> records) {
        // The names are copied because the initializer list's array ends with the call, while the
        // registered lambda lives on. The asked map is held by pointer only, so it must outlive
        // the lookups made through it.
        std::vector<std::string> names(records.begin(), records.end());
        Resources::RegisterFamily(
            prefix, [prefix, asked, names](const std::string& rest) -> Resources::TemplateBuilder {
                // Counted before the record check, so a request for an unknown name leaves a trace
                // too.
                if (asked) ++(*asked)[rest];
                if (std::find(names.begin(), names.end(), rest) == names.end()) return nullptr;
                // The bar marks where the path was split, so the object's name tells which prefix
                // matched and what was left over.
                return [prefix, rest] { return GameObject::Create(prefix + "|" + rest); };
            });
    }
    Engine engine;
};

TEST_F(ResourceFamilyTest, AFamilyMakesTheTemplatesOfItsRecordsOnceAndARegisteredTemplateComesFirst) {
    std::map<std::string, int> asked;
    Family("StickPrefab/", &asked, {"stick1", "stick2"});
    // This path is also a record of the family, so both could answer; the name hand-made shows
    // which one did.
    Resources::RegisterTemplate("StickPrefab/stick2", [] { return GameObject::Create("hand-made"); });

    GameObject* stick = Instantiate("StickPrefab/stick1");
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(stick->name(), "StickPrefab/|stick1(Clone)");
    EXPECT_NE(Instantiate("StickPrefab/stick1"), nullptr);
    EXPECT_EQ(asked["stick1"], 1) << "the family makes a path's template once";
    EXPECT_EQ(Instantiate("StickPrefab/stick2")->name(), "hand-made(Clone)");
    // count() is used because operator[] would insert the key being looked for.
    EXPECT_EQ(asked.count("stick2"), 0u);
    EXPECT_EQ(Resources::FindTemplate("StickPrefab/stick9"), nullptr) << "no record of that name";
}

TEST_F(ResourceFamilyTest, OverlappingPrefixesGoToTheLongestWhateverTheRegistrationOrder) {
    for (bool longerFirst : {false, true}) {
        SCOPED_TRACE(longerFirst);
        // The families of the previous pass point at maps that no longer exist, so they are
        // dropped before anything is looked up again.
        Resources::Clear();
        std::map<std::string, int> pieces, overlays;
        auto pieceFamily = [&] {
            // The shorter family also holds a record for the longer path. Wrong routing would
            // therefore succeed and show up as the name
            // "SeasoningPrefab/|PopsicleSeasoning_/Model1_20_1(Clone)".
            Family("SeasoningPrefab/", &pieces, {"Nuts", "PopsicleSeasoning_/Model1_20_1"});
        };
        auto overlayFamily = [&] {
            Family("SeasoningPrefab/PopsicleSeasoning_/", &overlays, {"Model1_20_1"});
        };
        if (longerFirst) {
            overlayFamily();
            pieceFamily();
        } else {
            pieceFamily();
            overlayFamily();
        }
        EXPECT_EQ(Instantiate("SeasoningPrefab/PopsicleSeasoning_/Model1_20_1")->name(),
                  "SeasoningPrefab/PopsicleSeasoning_/|Model1_20_1(Clone)");
        EXPECT_EQ(Instantiate("SeasoningPrefab/Nuts")->name(), "SeasoningPrefab/|Nuts(Clone)");
        // The longer family has no such record, and the answer stays null without a second try at
        // the shorter one.
        EXPECT_EQ(Resources::FindTemplate("SeasoningPrefab/PopsicleSeasoning_/Model9_20_1"), nullptr);
        EXPECT_EQ(pieces.count("PopsicleSeasoning_/Model9_20_1"), 0u)
            << "a path of the longer family is not handed to the shorter one";
    }
}

TEST_F(ResourceFamilyTest, APathOfNoFamilyLogsTheKnownFamiliesOnce) {
    Family("ModelPrefab/", nullptr, {"Model1"});
    Family("StickPrefab/", nullptr, {"stick1"});
    LogCapture log;
    EXPECT_EQ(Resources::FindTemplate("ConePrefab/Model1"), nullptr);
    EXPECT_EQ(Resources::FindTemplate("ConePrefab/Model1"), nullptr);
    // ModelPrefab/ owns this path, so the missing record gives null and adds no log line.
    EXPECT_EQ(Resources::FindTemplate("ModelPrefab/Model7"), nullptr);
    EXPECT_FALSE(Resources::Exists("Textures/wood"))
        << "asking whether anything is there is no template request";
    ASSERT_EQ(log.lines().size(), 1u) << "once per path, and a family's own path is not reported";
    EXPECT_NE(log.lines()[0].find("\"ConePrefab/Model1\""), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("ModelPrefab/, StickPrefab/"), std::string::npos) << log.lines()[0];
}

}  // namespace
}  // namespace df
