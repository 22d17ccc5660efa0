/*
 * Checks the game data validator by breaking good data one rule at a time. The shipped file must
 * give no problems, which makes it the base for the broken copies: each case edits its own copy of
 * the JSON, runs ValidateGameData and compares the printed problems with the expected lines. The
 * complete list is compared, so a break has to trip its own rule and no other, and some cases
 * change further records just to keep the rest consistent. A last test feeds text that does not
 * parse, where one problem with a position is expected.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestData.h"
#include "game/data/DataValidator.h"

namespace df {
namespace {

// Keeps the order of the problems, so comparing two of these lists checks wording, count and order
// at once, and a failed comparison prints the lines themselves.
std::vector<std::string> Lines(const std::vector<DataProblem>& problems) {
    std::vector<std::string> lines;
    for (const auto& p : problems) lines.push_back(p.ToString());
    return lines;
}

// Returns a reference into root, so an assignment through it edits the caller's JSON. The first
// record with the id wins. A reference into a table is good only until that table grows or
// shrinks, so take a copy before adding records.
Json& Record(Json& root, const char* table, int id) {
    // The records of levelDegrees are found by their stage number because their "id" field is a
    // list, as the "stage lists" case shows by appending to it. The name is turned into a
    // std::string since == on two char pointers would compare addresses.
    const char* key = std::string(table) == "levelDegrees" ? "stage" : "id";
    // A record without the key reads as -1, which matches none of the ids asked for here.
    for (auto& r : root[table])
        if (r.value(key, -1) == id) return r;
    // There is no null reference to return, and a case whose record has gone from the shipped file
    // must fail loudly instead of testing an unbroken copy.
    throw std::runtime_error(std::string("no record ") + std::to_string(id) + " in " + table);
}

TEST(DataValidatorTest, ShippedFilePasses) {
    // Compares with an empty list instead of checking a count, so a failure prints each problem
    // found in the shipped file. If this test fails, the cases below fail with it, because the
    // same extra lines turn up in their results.
    EXPECT_EQ(Lines(ValidateGameData(test::ShippedGameDataJson())), std::vector<std::string>{});
}

// Each case breaks one rule of a copy of the shipped file and names the line the validator must print.
TEST(DataValidatorTest, BrokenCopiesNameTableRecordAndField) {
    struct Case {
        const char* rule;
        // Edits the copy in place; it must leave the other rules satisfied, or the result holds
        // lines the case does not expect.
        std::function<void(Json&)> breakIt;
        // The complete line as printed, not a part of it, so a change of wording in the validator
        // has to be made here too.
        std::string line;
        // Empty when the break gives one line. Swapping goods 4 and 5, for example, puts both in
        // the wrong place and gives two lines, in the order in which the validator meets them.
        std::string also = "";  // a second line the same break rightly causes
    };
    // The numbers rest on the shipped records, so a change to that file can require changes here.
    // Erase takes a zero-based position: erase(11) on globalLevelDatas removes id 12 and leaves 59
    // of 60 records, hence "ids must run 1..59". The same call on levelDegrees removes stage 12,
    // so the stages end with stage 11 at level 55. On the big turntable erase(5) removes slot 6,
    // while erase(8) removes one of the extra coin records and leaves 2 for 3 item slots.
    const std::vector<Case> cases = {
        {"field type", [](Json& d) { Record(d, "levelDatas", 4)["modelId"] = "10"; },
         "levelDatas id=4 modelId: must be a whole number"},
        {"fraction in a whole-number field", [](Json& d) { Record(d, "globalLevelDatas", 9)["type"] = 0.5; },
         "globalLevelDatas id=9 type: must be a whole number, not 0.5"},
        // Whole numbers stay far enough from the int limits that the game's sums and +1 never overflow.
        {"whole number past the range",
         [](Json& d) { Record(d, "globalLevelDatas", 1)["levelDatasId"] = 4294967298LL; },
         "globalLevelDatas id=1 levelDatasId: must be a whole number from -100000000 to 100000000, not "
         "4294967298"},
        {"largest int as a stage end",
         [](Json& d) { Record(d, "levelDegrees", 12)["endLevel"] = 2147483647; },
         "levelDegrees id=12 endLevel: must be a whole number from -100000000 to 100000000, not 2147483647"},
        {"largest int in a list",
         [](Json& d) {
             // The braces become a JSON array. The 3 is within the range, so only the second value
             // is reported.
             d["adsConfig"]["firstPlanAdLevel"] = {3, 2147483647};
         },
         "adsConfig firstPlanAdLevel: must hold whole numbers from -100000000 to 100000000, not 2147483647"},
        {"fraction in a list of whole numbers",
         [](Json& d) {
             // Only the 1.5 is at fault; the 2 beside it is a whole number and adds no line.
             Record(d, "upgradeScene", 2)["uiposition"] = {1.5, 2};
         },
         "upgradeScene id=2 uiposition: must hold whole numbers, not 1.5"},
        {"number past the range", [](Json& d) { Record(d, "popsicleModels", 10)["resultScale"] = 1e39; },
         "popsicleModels id=10 resultScale: must be a number from -100000000 to 100000000, not 1e+39"},
        {"no global level", [](Json& d) { d["globalLevelDatas"] = Json::array(); },
         "globalLevelDatas: is empty: the game has no level to play"},
        {"global level gap", [](Json& d) { d["globalLevelDatas"].erase(11); },
         "globalLevelDatas id=12 id: is missing: ids must run 1..59 (the level number walks them one by "
         "one)"},
        {"level record that does not exist",
         [](Json& d) { Record(d, "globalLevelDatas", 12)["levelDatasId"] = 77; },
         "globalLevelDatas id=12 levelDatasId: 77 is not an id of snapperBakeLevelDatas"},
        {"food out of range", [](Json& d) { Record(d, "globalLevelDatas", 2)["type"] = 4; },
         "globalLevelDatas id=2 type: must be a food 0..3, is 4"},
        {"background colour", [](Json& d) { Record(d, "globalLevelDatas", 1)["backgroundColor"] = "pink"; },
         "globalLevelDatas id=1 backgroundColor: \"pink\" is not #RRGGBB"},
        {"duplicate id", [](Json& d) { d["levelDatas"].push_back(Record(d, "levelDatas", 3)); },
         "levelDatas id=3 id: appears twice; the later record silently replaces the earlier"},
        {"tastes against regions", [](Json& d) { Record(d, "levelDatas", 11)["tasteOrder"] = "1,2"; },
         "levelDatas id=11 tasteOrder: has 2 tastes but mould 80 has 3 regions"},
        {"taste order text", [](Json& d) { Record(d, "levelDatas", 1)["tasteOrder"] = "1;2"; },
         "levelDatas id=1 tasteOrder: \"1;2\" is not a list of taste ids"},
        {"thresholds out of order",
         [](Json& d) {
             // 0.7 to 0.6 falls and 0.6 to 0.8 rises, so exactly one pair breaks the rule.
             Record(d, "levelDatas", 11)["openMouldLimit"] = {0.7, 0.6, 0.8};
         },
         "levelDatas id=11 openMouldLimit: thresholds must rise: 0.7 then 0.6"},
        {"unknown topping", [](Json& d) { Record(d, "levelDatas", 7)["materialType"] = 9; },
         "levelDatas id=7 materialType: 9 is not a topping id of material_s"},
        {"param_ counts",
         [](Json& d) { Record(d, "popsicleModels", 40)["param_"] = "1;0.2:0.1,-0.3:0.1;1.5;3;g1,g2"; },
         "popsicleModels id=40 param_: has 2 positions but 1 pour times"},
        {"taiyaki regions",
         [](Json& d) { Record(d, "snapperBakeModels", 210)["param_"] = "1;0:0.3,0:0;1,1;2;g1,g2"; },
         "snapperBakeModels id=210 param_: a taiyaki mould needs 3 regions (batter, filling, batter)"},
        {"per-region list too short",
         [](Json& d) {
             // Mould 80 has three regions. Two values are neither the empty list, which stands for
             // the global value, nor one per region.
             Record(d, "popsicleModels", 80)["emitterSpeeds"] = {3.0, 3.0};
         },
         "popsicleModels id=80 emitterSpeeds: must be empty or give one value per region (3)"},
        {"model number across foods",
         [](Json& d) {
             // A copy, not a reference: the edits must not touch mould 240, and the push_back
             // below may move the records of the table that Record points into.
             Json model = Record(d, "snapperBakeModels", 240);
             model["id"] = 30;
             model["modelName"] = "Model3";
             d["snapperBakeModels"].push_back(model);
             // Gives the new mould a level that uses it, so the clash of model numbers is the only
             // thing wrong with it. The level gets an id of its own because a repeated id would be
             // reported as well.
             Json level = Record(d, "snapperBakeLevelDatas", 10);
             level["id"] = 11;
             level["modelId"] = 30;
             d["snapperBakeLevelDatas"].push_back(level);
         },
         "snapperBakeModels id=30 id: model number 3 is also a popsicle mould's"},
        {"taste colour", [](Json& d) { Record(d, "popsicles", 1)["tasteColor"] = "0,9;0,1;0,2"; },
         "popsicles id=1 tasteColor: \"0,9;0,1;0,2\" is not r,g,b floats in 0..1"},
        {"taiyaki colour", [](Json& d) { Record(d, "snapperBakeTasteOuts", 2)["mixColor1Base"] = ""; },
         "snapperBakeTasteOuts id=2 mixColor1Base: \"\" is not an HTML colour #RRGGBB"},
        {"taiyaki filling", [](Json& d) { Record(d, "snapperBakeLevelDatas", 5)["tasteIn"] = 0; },
         "snapperBakeLevelDatas id=5 tasteIn: 0 is not a filling id of snapperBakeTasteIns"},
        {"taiyaki limit id", [](Json& d) { Record(d, "snapperBakeLevelDatas", 2)["openMouldLimit"] = {4}; },
         "snapperBakeLevelDatas id=2 openMouldLimit: 4 is not an id of snapperBakeMouldLimits"},
        {"bake limits", [](Json& d) { Record(d, "snapperBakeMouldLimits", 2)["openMouldFailValue"] = 0.6; },
         "snapperBakeMouldLimits id=2 openMouldPerfectValue: must be below openMouldFailValue"},
        {"McFlurry topping step", [](Json& d) { Record(d, "mcFlurryLevelDatas", 3)["materialType"] = 1; },
         "mcFlurryLevelDatas id=3 materialType: 1 would run the toppings again after the spoon"},
        {"McFlurry glass", [](Json& d) { Record(d, "mcFlurryLevelDatas", 6)["glassId"] = 0; },
         "mcFlurryLevelDatas id=6 glassId: 0 is not a glass id"},
        {"cone times per taste",
         [](Json& d) {
             // Cone level 4 has three tastes, so two times leave one taste without its time. Both
             // values are ordinary ones, which keeps the count as the only fault.
             Record(d, "coneIceCreamLevelDatas", 4)["curveTimes"] = {1.5, 1.5};
         },
         "coneIceCreamLevelDatas id=4 curveTimes: needs one time per taste (3)"},
        {"cone time above its limit",
         [](Json& d) { Record(d, "coneIceCreamLevelDatas", 1)["curveMaxTime"] = 2.5; },
         "coneIceCreamLevelDatas id=1 curveTimes: 3 must be above 0 and below curveMaxTime"},
        {"cone colour bands",
         [](Json& d) { Record(d, "coneIceCreamLevelDatas", 2)["targetConeLengths"] = {-0.05}; },
         "coneIceCreamLevelDatas id=2 targetConeLengths: needs one length per entry of targetConeColorIds"},
        {"cone curve radii", [](Json& d) { Record(d, "coneIceCreamCurves", 3)["curveDatas"] = {0.8}; },
         "coneIceCreamCurves id=3 curveDatas: needs at least 2 radii"},
        {"unused mould",
         [](Json& d) {
             // Moves the levels of mould 70 to mould 60, which leaves 70 without a user. It works
             // as a single break only while both moulds have the same number of regions; otherwise
             // the check of tastes against regions would add lines.
             for (auto& l : d["levelDatas"])
                 if (l["modelId"] == 70) l["modelId"] = 60;
         },
         "popsicleModels id=70 id: no record of levelDatas uses this mould"},
        {"goods ids in file order", [](Json& d) { std::swap(d["unlockGoods"][3], d["unlockGoods"][4]); },
         "unlockGoods id=5 id: must be 4: ids run 1, 2, 3 ... in file order (the owned flags are positional)",
         "unlockGoods id=4 id: must be 5: ids run 1, 2, 3 ... in file order (the owned flags are "
         "positional)"},
        {"goods name", [](Json& d) { Record(d, "unlockGoods", 20)["name"] = "Blueberry"; },
         "unlockGoods id=20 name: \"Blueberry\" must be upper case (it is a language key)"},
        {"goods item", [](Json& d) { Record(d, "unlockGoods", 20)["typeId"] = 40; },
         "unlockGoods id=20 typeId: 40 names no PopsicleTaste",
         "levelDegrees id=1 id: PopsicleTaste 5 is not in unlockGoods"},
        {"unlock order gap", [](Json& d) { Record(d, "unlockGoods", 30)["unlockOrder"] = 99; },
         "unlockGoods id=31 unlockOrder: 12 leaves a gap after 10: the sequence would end there"},
        {"nothing owned at start",
         [](Json& d) {
             // Takes the taiyaki moulds out of the goods owned from the start by giving them
             // places in the unlock sequence. The order follows the typeId: 21 gets 36 and 22 gets
             // 37. The numbers must run on without a hole, since a gap in the unlock order is a
             // problem of its own.
             for (auto& g : d["unlockGoods"])
                 if (g["type"] == "TaiyakiModel" && g["unlockOrder"] == 0)
                     g["unlockOrder"] = 36 + g["typeId"].get<int>() - 21;
         },
         "unlockGoods unlockOrder: no TaiyakiModel is owned from the start (unlockOrder 0)"},
        {"stages overlap", [](Json& d) { Record(d, "levelDegrees", 4)["startLevel"] = 15; },
         "levelDegrees id=4 startLevel: must be 16 to follow the stage before"},
        {"stage lists", [](Json& d) { Record(d, "levelDegrees", 3)["id"].push_back(1); },
         "levelDegrees id=3 rewardLevel: rewardLevel, type and id must have the same length"},
        {"stages stop short", [](Json& d) { d["levelDegrees"].erase(11); },
         "levelDegrees id=11 endLevel: the stages end at level 55 but there are 60 levels"},
        {"all weights zero",
         [](Json& d) {
             // Zeroes the whole table because the rule is about the slots together: the expected
             // line is for the case where no slot has a weight left.
             for (auto& p : d["prizeTypeSmallTurntable"]) p["weight"] = 0;
         },
         "prizeTypeSmallTurntable weight: the weights of slots 1..6 are all 0"},
        {"missing wheel slot", [](Json& d) { d["prizeTypeBigTurntable"].erase(5); },
         "prizeTypeBigTurntable id=6 id: is missing: slots 1..6"},
        {"too few extra coin records", [](Json& d) { d["prizeTypeBigTurntable"].erase(8); },
         "prizeTypeBigTurntable id: has 3 item slots but only 2 extra coin records (ids 7 and up) to replace "
         "them"},
        {"coin amount", [](Json& d) { Record(d, "prizeTypeSmallTurntable", 3)["param"] = "2OO"; },
         "prizeTypeSmallTurntable id=3 param: \"2OO\" is not a coin amount"},
        {"luck goods not in unlockGoods",
         [](Json& d) { Record(d, "luckGoodsBigTurntable", 2)["typeId"] = 9; },
         "luckGoodsBigTurntable id=2 typeId: PopsiclePot 9 is not in unlockGoods"},
        {"pot icon", [](Json& d) { Record(d, "taiyakiPot", 1)["iconName"] = "taiyaki_pot_one"; },
         "taiyakiPot id=1 iconName: \"taiyaki_pot_one\" must end with the pot id"},
        {"default pot not owned",
         [](Json& d) {
             // Together with the next loop this swaps the typeIds of cyclone pots 0 and 2. Here
             // pot 0 becomes pot 2 and is marked as owned from the start. The comma joins both
             // assignments under the one condition.
             for (auto& g : d["unlockGoods"])
                 if (g["type"] == "CyclonePot" && g["typeId"] == 0) g["typeId"] = 2, g["unlockOrder"] = 0;
             // The record changed above now has typeId 2 as well, but its unlockOrder is 0, so the
             // last condition skips it and only the former pot 2 becomes pot 0. The result still
             // lists both pots; pot 0 merely has to be unlocked, which is the one rule under test.
             for (auto& g : d["unlockGoods"])
                 if (g["type"] == "CyclonePot" && g["typeId"] == 2 && g["unlockOrder"] != 0) g["typeId"] = 0;
         },
         "cyclonePot id=0 id: the default pot needs an unlockGoods CyclonePot 0 owned from the start "
         "(unlockOrder 0)"},
        {"too few VIP tastes", [](Json& d) { Record(d, "popsicles", 17)["VIPname"] = 0; },
         "rewardLevel id=2 npcName: only 2 tastes of its family have VIPname 2; the taste row needs 3",
         "rewardLevel id=4 npcName: only 2 tastes of its family have VIPname 2; the taste row needs 3"},
        {"VIP tastes excluded beside the level's own",
         [](Json& d) { Record(d, "popsicles", 16)["withoutIds"] = {17}; },
         "rewardLevel id=2 npcName: beside taste 16 only 2 VIP tastes remain after its withoutIds; the taste "
         "row needs 3",
         "rewardLevel id=4 npcName: beside taste 16 only 2 VIP tastes remain after its withoutIds; the taste "
         "row needs 3"},
        {"reward level record", [](Json& d) { Record(d, "rewardLevel", 3)["levelDatasId"] = 12; },
         "rewardLevel id=3 levelDatasId: 12 is not an id of mcFlurryLevelDatas"},
        {"upgrade materials",
         [](Json& d) { Record(d, "upgradeScene", 3)["itemMaterials"] = {"Poster_Summer"}; },
         "upgradeScene id=3 itemMaterials: must be empty or have one entry per item name"},
        {"upgrade replaces an unknown item",
         [](Json& d) { Record(d, "upgradeScene", 6)["replaceItems"] = {"Sofa"}; },
         "upgradeScene id=6 replaceItems: \"Sofa\" is not an item of an earlier level"},
        {"coin range",
         [](Json& d) {
             // The upper end is excluded, so a range from 30 to 30 holds no number to draw.
             d["userControl"]["singleStarGetCoinRange"] = {30, 30};
         },
         "userControl singleStarGetCoinRange: must be [min, max) with min below max"},
        {"threshold draw ranges overlap",
         [](Json& d) {
             // 0.5 is below 0.7, so the range is well formed by itself. What breaks the rule is
             // where it starts in relation to the end of the front good range.
             d["userControl"]["globalRandomOpenMouldPerfectValue"] = {0.5, 0.7};
         },
         "userControl globalRandomOpenMouldPerfectValue: must start above the end of "
         "globalRandomOpenMouldFrontGoodValue: the ranges overlap"},
        {"missing table", [](Json& d) { d.erase("adsConfig"); }, "adsConfig: is missing from the file"},
        {"toppings all cost something",
         [](Json& d) {
             // One topping left at price 0 would satisfy the rule, so the price is raised on each
             // of them.
             for (auto& m : d["material_s"]) m["price"] = 10;
         },
         "material_s price: at least one topping must cost 0 (\"GamePrice\" is always 0)"},
        {"three free glasses", [](Json& d) { Record(d, "mcGlasses", 2)["VIPname"] = 2; },
         "mcGlasses VIPname: needs at least 3 records with VIPname 0 to fill the button row"},
    };
    const Json shipped = test::ShippedGameDataJson();
    for (const auto& c : cases) {
        // A deep copy for each case, so one break never carries over into the next and the order
        // of the cases does not matter.
        Json broken = shipped;
        c.breakIt(broken);
        std::vector<std::string> expected{c.line};
        // The second line goes after the first because the comparison below is sensitive to order.
        if (!c.also.empty()) expected.push_back(c.also);
        // Fails on a missing line, an extra line or a changed order; the rule's name tells which
        // case it was.
        EXPECT_EQ(Lines(ValidateGameData(broken)), expected) << c.rule;
    }
}

TEST(DataValidatorTest, UnparsableTextIsOneProblemWithItsPosition) {
    // The object opened on the third line is never closed. The parser notices only when it meets
    // the ] on the fourth line, so the position says 4. The name passed as second argument is what
    // appears in front of that position.
    auto problems = ValidateGameDataText("{\n  \"levelDatas\": [\n    {\"id\": 1\n  ]\n}", "game_data.json");
    // Stops the test here if the count is wrong, since the next line reads the first problem.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].ToString().rfind("file: game_data.json:4:", 0), 0u) << problems[0].ToString();
}

}  // namespace
}  // namespace df
