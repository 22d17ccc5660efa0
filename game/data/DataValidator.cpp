/*
 * Checks a game data file in two passes and collects the faults as DataProblem records instead of
 * stopping at the first. The first pass tests the raw JSON field by field against the record
 * types; a fault there ends the run, because the whole document could not be converted. Otherwise
 * the JSON becomes a GameData, Init builds its dictionaries, and Rules walks the tables testing
 * ranges, cross-references and counts. The rule methods share the data and one output list but do
 * not use one another's results, so their order decides just the order of the report.
 */
#include "game/data/DataValidator.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "game/data/DataText.h"
#include "game/data/GameData.h"
#include "game/data/ModelParam.h"

namespace df {

// Builds one line from the parts that are known, so a problem of a whole table or of the file
// reads well too. Table popsicles, id 3, field tasteIcon and message "is empty" give "popsicles
// id=3 tasteIcon: is empty"; with table, id and field empty the line starts with "file: ".
std::string DataProblem::ToString() const {
    std::string line = table.empty() ? std::string("file") : table;
    if (!id.empty()) line += " id=" + id;
    if (!field.empty()) line += " " + field;
    return line + ": " + message;
}

namespace {

// ---- field types -------------------------------------------------------------------------------

std::string KindOf(const Json& defaultValue) {
    if (defaultValue.is_boolean()) return "true or false";
    if (defaultValue.is_number_integer()) return "a whole number";
    if (defaultValue.is_number()) return "a number";
    if (defaultValue.is_string()) return "a string";
    if (defaultValue.is_array()) return "a list";
    return "an object";
}

// Finds a name for a record in messages before the record has been converted. levelDegrees records
// keep a list under id and their number under stage, so the integer test passes over the list and
// takes stage. Without a usable integer the position counts from 1: the fifth record, index 4,
// becomes "#5".
std::string JsonIdOf(const Json& record, std::size_t index) {
    for (const char* key : {"id", "stage"}) {
        auto it = record.find(key);
        if (it != record.end() && it->is_number_integer()) return std::to_string(it->get<long long>());
    }
    return "#" + std::to_string(index + 1);
}

// Tests each field of one record on its own, so several wrong fields give several problems where
// converting the record in one go would stop at the first. It relies on from_json accepting a
// record whose other fields are absent.
template <class T>
void CheckRecordTypes(const Json& record, const std::string& table, const std::string& id,
                      std::vector<DataProblem>& out) {
    if (!record.is_object()) {
        out.push_back({table, id, "", "must be an object of fields"});
        return;
    }
    Json defaults;
    // A default record written back to JSON serves as the schema: its keys are the known fields,
    // and its values tell KindOf which kind to name. Adding a field to the record type and its
    // conversions extends this check without a change here.
    to_json(defaults, T{});
    for (auto it = record.begin(); it != record.end(); ++it) {
        auto known = defaults.find(it.key());
        // Unknown keys are ignored rather than reported, and a null counts as not given.
        if (known == defaults.end() || it->is_null()) continue;
        // An object with this one field, so an exception is about this field.
        Json single = Json::object();
        single[it.key()] = *it;
        T probe;
        std::string why;
        try {
            from_json(single, probe);
        } catch (const JsonFieldError& e) {
            why = e.what();  // a number out of range, or a fraction where a whole number belongs
        } catch (const Json::exception&) {
            why = "must be " + KindOf(*known);
        }
        if (!why.empty()) out.push_back({table, id, it.key(), why});
    }
}

// An absent table passes here, since Present decides which ones are required. A value that is not
// a list gives one problem for the table, as there are no records to walk.
template <class T>
void CheckTableTypes(const Json& root, const char* key, std::vector<DataProblem>& out) {
    auto it = root.find(key);
    if (it == root.end() || it->is_null()) return;
    if (!it->is_array()) {
        out.push_back({key, "", "", "must be a list of records"});
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i)
        CheckRecordTypes<T>((*it)[i], key, JsonIdOf((*it)[i], i), out);
}

template <class T>
void CheckObjectTypes(const Json& root, const char* key, std::vector<DataProblem>& out) {
    auto it = root.find(key);
    if (it == root.end() || it->is_null()) return;
    CheckRecordTypes<T>(*it, key, "", out);
}

// ---- rules -------------------------------------------------------------------------------------

bool IsHtmlColor(const std::string& text) {
    // Lengths 4, 7 and 9 are the hash with 3, 6 or 8 hex digits, so "#fff" and "#ff8800" pass and
    // "ff8800" fails.
    if (text.size() != 4 && text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    return std::all_of(text.begin() + 1, text.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

bool IsUpperCase(const std::string& text) {
    return std::none_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::string Str(int value) {
    return std::to_string(value);
}
// to_string writes six decimals, so trailing zeros and then a bare point are removed: 0.25 goes
// from "0.250000" to "0.25", and 100 goes from "100.000000" to "100." to "100". The point stops
// the loop before it reaches the zeros of the whole part.
std::string Str(float value) {
    std::string s = std::to_string(value);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// The type strings that unlockGoods and levelDegrees may use. GoodsItemExists has a branch for
// each of them; a kind added here needs one there, or its records are reported as naming nothing.
const std::set<std::string>& GoodsKinds() {
    static const std::set<std::string> kinds = {"PopsicleTaste", "TaiyakiTasteOut", "TaiyakiTasteIn",
                                                "PopsicleModel", "TaiyakiModel",    "PopsiclePot",
                                                "TaiyakiPot",    "CyclonePot",      "gameplay"};
    return kinds;
}

// Runs the checks that need converted records and cross-table lookups. It holds references only,
// so the JSON, the GameData and the output list must outlive it, and Init must have filled the
// dictionaries first, or the lookups would report good ids as unknown. Tables are walked as
// vectors where file order or duplicates matter and used as dictionaries where an id is looked up.
class Rules {
  public:
    Rules(const Json& root, GameData& gd, std::vector<DataProblem>& out) : root_(root), gd_(gd), out_(out) {}

    // A check adds its problems and returns, and the later ones still run, so one run can list
    // faults from many tables. One mistake may show up more than once, for example a mistyped
    // modelId as an unknown mould and again as a mould that no level uses. LoadValidated passes on
    // the first problem, so the order here decides which one that is.
    void Run() {
        Present();
        Duplicates();
        GlobalLevels();
        Models(TargetFood::Popsicle, "popsicleModels", gd_.popsicleModels);
        Models(TargetFood::SnapperBake, "snapperBakeModels", gd_.snapperBakeModels);
        ModelNumbersAcrossFoods();
        Tastes();
        PopsicleLevels();
        TaiyakiLevels();
        McFlurryLevels();
        ConeLevels();
        ModelsUsed();
        Toppings();
        GlassesAndSpoons();
        MouldLimits();
        UnlockGoodsTable();
        Stages();
        Prizes(TurntableType::SmallTurntable, "prizeTypeSmallTurntable", gd_.prizeTypeSmallTurntable);
        Prizes(TurntableType::BigTurntable, "prizeTypeBigTurntable", gd_.prizeTypeBigTurntable);
        LuckGoodsTables();
        Pots();
        RewardLevels();
        UpgradeScenes();
        Tuning();
    }

  private:
    const Json& root_;
    GameData& gd_;
    std::vector<DataProblem>& out_;

    void Add(const std::string& table, const std::string& id, const std::string& field, std::string message) {
        out_.push_back({table, id, field, std::move(message)});
    }

    // Looks at the raw JSON because after conversion an absent table and an empty one look alike.
    // Other tables may be absent as far as this check goes; mcSeasonings, for one, is then caught
    // by its minimum of 3 records.
    void Present() {
        for (const char* key :
             {"globalLevelDatas", "levelDatas", "popsicleModels", "popsicles", "userControl", "adsConfig",
              "unlockGoods", "levelDegrees", "prizeTypeSmallTurntable", "prizeTypeBigTurntable",
              "popsiclePot", "taiyakiPot", "cyclonePot", "upgradeScene", "rateGame", "pushMessage"}) {
            if (!root_.contains(key)) Add(key, "", "", "is missing from the file");
        }
    }

    // Works on the vector, since a dictionary keyed by id has already dropped the earlier record.
    // insert reports false when the id was seen, so three records with id 5 give two problems.
    template <class T, class IdOf>
    void DuplicatesIn(const std::string& table, const std::vector<T>& records, IdOf idOf) {
        std::set<int> seen;
        for (const auto& r : records) {
            if (!seen.insert(idOf(r)).second)
                Add(table, Str(idOf(r)), "id",
                    "appears twice; the later record silently replaces the earlier");
        }
    }
    template <class T>
    void DuplicatesIn(const std::string& table, const std::vector<T>& records) {
        DuplicatesIn(table, records, [](const T& r) { return r.id; });
    }

    void Duplicates() {
        DuplicatesIn("globalLevelDatas", gd_.globalLevelDatas);
        DuplicatesIn("levelDatas", gd_.levelDatas);
        DuplicatesIn("snapperBakeLevelDatas", gd_.snapperBakeLevelDatas);
        DuplicatesIn("mcFlurryLevelDatas", gd_.mcFlurryLevelDatas);
        DuplicatesIn("coneIceCreamLevelDatas", gd_.coneIceCreamLevelDatas);
        DuplicatesIn("coneIceCreamCurves", gd_.coneIceCreamCurves);
        DuplicatesIn("material_s", gd_.material_s);
        DuplicatesIn("mcSeasonings", gd_.mcSeasonings);
        DuplicatesIn("mcGlasses", gd_.mcGlasses);
        DuplicatesIn("coneIceCreamGlasses", gd_.coneIceCreamGlasses);
        DuplicatesIn("popsicleModels", gd_.popsicleModels);
        DuplicatesIn("snapperBakeModels", gd_.snapperBakeModels);
        DuplicatesIn("mcSpoons", gd_.mcSpoons);
        DuplicatesIn("coneIceCreamSpoons", gd_.coneIceCreamSpoons);
        DuplicatesIn("popsicles", gd_.popsicles);
        DuplicatesIn("snapperBakeTasteOuts", gd_.snapperBakeTasteOuts);
        DuplicatesIn("snapperBakeTasteIns", gd_.snapperBakeTasteIns);
        DuplicatesIn("snapperBakeMouldLimits", gd_.snapperBakeMouldLimits);
        DuplicatesIn("unlockGoods", gd_.unlockGoods);
        DuplicatesIn("levelDegrees", gd_.levelDegrees, [](const LevelDegree& r) { return r.stage; });
        DuplicatesIn("prizeTypeSmallTurntable", gd_.prizeTypeSmallTurntable);
        DuplicatesIn("prizeTypeBigTurntable", gd_.prizeTypeBigTurntable);
        DuplicatesIn("luckGoodsSmallTurntable", gd_.luckGoodsSmallTurntable);
        DuplicatesIn("luckGoodsBigTurntable", gd_.luckGoodsBigTurntable);
        DuplicatesIn("popsiclePot", gd_.popsiclePot);
        DuplicatesIn("taiyakiPot", gd_.taiyakiPot);
        DuplicatesIn("cyclonePot", gd_.cyclonePot);
        DuplicatesIn("rewardLevel", gd_.rewardLevel);
        DuplicatesIn("upgradeScene", gd_.upgradeScene);
    }

    // Ids 1..N without gaps (the game draws a number in 1..count or walks ids upwards).
    template <class Dict>
    void Contiguous(const std::string& table, const Dict& dict, const std::string& why) {
        // Checking as far as the dictionary's size is enough: N distinct ids that include 1..N
        // leave no room for others. Ids 1, 2, 4 have size 3, so 3 is reported missing, while 4 is
        // not named itself. An empty dictionary passes, so GlobalLevels tests for emptiness
        // separately.
        for (int id = 1; id <= static_cast<int>(dict.size()); ++id) {
            if (!dict.Contains(id))
                Add(table, Str(id), "id",
                    "is missing: ids must run 1.." + Str(static_cast<int>(dict.size())) + " " + why);
        }
    }

    // Gives the JSON table name used in messages for the records gd_.LevelTable(food) returns; the
    // two must agree, or a problem would point at the wrong table. Popsicle leaves the switch and
    // takes the final return.
    static const char* LevelTableName(TargetFood food) {
        switch (food) {
            case TargetFood::SnapperBake:
                return "snapperBakeLevelDatas";
            case TargetFood::McFlurry:
                return "mcFlurryLevelDatas";
            case TargetFood::ConeIceCream:
                return "coneIceCreamLevelDatas";
            case TargetFood::Popsicle:
                break;
        }
        return "levelDatas";
    }

    // Checks each global level and gathers the foods whose level is drawn rather than named. Those
    // foods are checked once after the loop, so twenty drawing levels do not repeat one fault
    // twenty times.
    void GlobalLevels() {
        if (gd_.globalLevelDatas.empty())
            Add("globalLevelDatas", "", "", "is empty: the game has no level to play");
        Contiguous("globalLevelDatas", gd_.globalLevelDict, "(the level number walks them one by one)");
        std::set<TargetFood> drawn;
        for (const auto& g : gd_.globalLevelDatas) {
            std::string id = Str(g.id);
            if (g.type < 0 || g.type > 3) {
                Add("globalLevelDatas", id, "type", "must be a food 0..3, is " + Str(g.type));
                continue;
            }
            auto food = static_cast<TargetFood>(g.type);
            // Id 0 asks for a draw from the food's table instead of naming a record, so it is no
            // lookup failure.
            if (g.levelDatasId == 0) {
                drawn.insert(food);
            } else if (!gd_.LevelTable(food).Contains(g.levelDatasId)) {
                Add("globalLevelDatas", id, "levelDatasId",
                    Str(g.levelDatasId) + " is not an id of " + LevelTableName(food));
            }
            if (g.npcId < 0) Add("globalLevelDatas", id, "npcId", "must not be negative");
            if (!g.backgroundColor.empty() && !IsHtmlColor(g.backgroundColor))
                Add("globalLevelDatas", id, "backgroundColor",
                    "\"" + g.backgroundColor + "\" is not #RRGGBB");
        }
        for (TargetFood food : drawn) {
            const auto& table = gd_.LevelTable(food);
            // Contiguous passes an empty table, so a draw from nothing has to be caught here.
            if (table.empty()) {
                Add(LevelTableName(food), "", "", "is empty but a global level draws a record from it");
                continue;
            }
            Contiguous(LevelTableName(food), table, "(a global level with levelDatasId 0 draws one)");
        }
    }

    template <class Model>
    void Models(TargetFood food, const std::string& table, const std::vector<Model>& models) {
        std::set<int> numbers;
        for (const auto& m : models) {
            std::string id = Str(m.id);
            if (m.id <= 0 || m.id % 10 != 0) Add(table, id, "id", "must be 10 times the model number");
            int n = m.ModelNumber();
            if (m.modelName != "Model" + Str(n))
                Add(table, id, "modelName", "must be \"Model" + Str(n) + "\"");
            if (!numbers.insert(n).second) Add(table, id, "id", "model number " + Str(n) + " is used twice");
            std::string why;
            auto param = ModelParam::Parse(m.param_, &why);
            // Parse fills why when it returns nothing; without a param there is no region count to
            // hold the lists against, so the remaining checks of this mould are skipped.
            if (!param) {
                Add(table, id, "param_", why);
                continue;
            }
            // The region count is the yardstick for the pour times and highlights, which need
            // exactly one entry per region. A mould with 3 positions and 2 times is reported as
            // "has 3 positions but 2 pour times".
            int regions = param->RegionCount();
            if (static_cast<int>(param->times.size()) != regions)
                Add(table, id, "param_",
                    "has " + Str(regions) + " positions but " + Str(static_cast<int>(param->times.size())) +
                        " pour times");
            if (static_cast<int>(param->highlights.size()) != regions)
                Add(table, id, "param_",
                    "has " + Str(regions) + " positions but " +
                        Str(static_cast<int>(param->highlights.size())) + " highlights");
            if (regions < 1 || regions > 3) Add(table, id, "param_", "must have 1 to 3 regions");
            if (regions == 1 && param->regionType != 0)
                Add(table, id, "param_", "region type must be 0 for one region");
            if (regions > 1 && param->regionType != 1 && param->regionType != 2)
                Add(table, id, "param_", "region type must be 1 or 2 for several regions");
            if (food == TargetFood::SnapperBake && regions != 3)
                Add(table, id, "param_", "a taiyaki mould needs 3 regions (batter, filling, batter)");
            for (float t : param->times)
                if (t <= 0.0f) Add(table, id, "param_", "pour times must be above 0");
            if (param->totalTime <= 0.0f) Add(table, id, "param_", "total pour time must be above 0");
            for (const auto& h : param->highlights)
                if (h.empty()) Add(table, id, "param_", "a highlight name is empty");
            // Optional tuning lists may be empty, and may be longer than needed, but not shorter:
            // with 3 regions, 2 values are refused while 0, 3 or 4 pass.
            auto perRegion = [&](const char* field, const std::vector<float>& values) {
                if (!values.empty() && static_cast<int>(values.size()) < regions)
                    Add(table, id, field,
                        "must be empty or give one value per region (" + Str(regions) + ")");
            };
            perRegion("emitterSpeeds", m.emitterSpeeds);
            perRegion("emitterSizes", m.emitterSizes);
            perRegion("particleScales", m.particleScales);
            if (m.resultScale < 0.0f) Add(table, id, "resultScale", "must not be negative");
        }
    }

    void ModelNumbersAcrossFoods() {
        std::set<int> popsicleNumbers;
        for (const auto& m : gd_.popsicleModels) popsicleNumbers.insert(m.ModelNumber());
        for (const auto& m : gd_.snapperBakeModels) {
            if (popsicleNumbers.count(m.ModelNumber()))
                Add("snapperBakeModels", Str(m.id), "id",
                    "model number " + Str(m.ModelNumber()) + " is also a popsicle mould's");
        }
    }

    // Returns -1 when the mould is unknown or its param_ does not parse. Models and the modelId
    // check report those cases, so the caller treats -1 as "skip the comparison" and avoids a
    // second, misleading problem.
    int RegionsOf(TargetFood food, int modelId) {
        auto* model = gd_.foodModelsDict.Get({food, modelId});
        if (!model) return -1;
        auto param = ModelParam::Parse(model->param_);
        return param ? param->RegionCount() : -1;
    }

    // One body for the three taste tables. html selects how colours are written: popsicles give
    // r,g,b floats, the taiyaki tables HTML colours. batter adds mixColor1Base, which is tested
    // for batters and not for fillings.
    template <class Taste>
    void TasteTable(const std::string& table, const std::vector<Taste>& tastes, bool html, bool batter) {
        std::set<std::string> names;
        for (const auto& t : tastes) {
            std::string id = Str(t.id);
            if (t.id <= 0) Add(table, id, "id", "must be above 0 (0 means no taste)");
            if (t.tasteName.empty()) Add(table, id, "tasteName", "is empty");
            if (!names.insert(t.tasteName).second)
                Add(table, id, "tasteName", "\"" + t.tasteName + "\" is used twice");
            if (t.tasteIcon.empty()) Add(table, id, "tasteIcon", "is empty");
            if (!html) {
                // The first three parts are tested and further ones ignored, so "1,0.5,0" and
                // "1,0.5,0,1" pass, while "255,128,0" fails on its first part and "1,0.5" on its
                // length.
                auto parts = Split(t.tasteColor, ',');
                bool ok = parts.size() >= 3;
                for (std::size_t i = 0; ok && i < 3; ++i) {
                    auto v = ParseFloat(parts[i]);
                    ok = v && *v >= 0.0f && *v <= 1.0f;
                }
                if (!ok) Add(table, id, "tasteColor", "\"" + t.tasteColor + "\" is not r,g,b floats in 0..1");
                continue;
            }
            auto html5 = [&](const char* field, const std::string& value) {
                if (!IsHtmlColor(value))
                    Add(table, id, field, "\"" + value + "\" is not an HTML colour #RRGGBB");
            };
            html5("tasteColor", t.tasteColor);
            if (batter) html5("mixColor1Base", t.mixColor1Base);
            html5("mixColor2Shadow", t.mixColor2Shadow);
            html5("sectionColor", t.sectionColor);
        }
    }

    void Tastes() {
        TasteTable("popsicles", gd_.popsicles, false, false);
        TasteTable("snapperBakeTasteOuts", gd_.snapperBakeTasteOuts, true, true);
        TasteTable("snapperBakeTasteIns", gd_.snapperBakeTasteIns, true, false);
        for (const auto& t : gd_.popsicles)
            for (int w : t.withoutIds)
                if (!gd_.tastesDict.Contains({WaterType::PopsicleWater, w}))
                    Add("popsicles", Str(t.id), "withoutIds", Str(w) + " is not a popsicle taste id");
    }

    // The taste ids of a level, checked against the family; returns the count or -1.
    int TasteList(const std::string& table, const LevelData& level, WaterType water) {
        // Unknown ids are reported but do not change the result: "4,1,99" still returns 3, so the
        // callers can check the number of tastes as well. Unreadable text returns -1, which the
        // callers' tests let pass because the problem is already on the list.
        auto order = ParseIntList(level.tasteOrder);
        if (level.tasteOrder.empty() || !order) {
            Add(table, Str(level.id), "tasteOrder",
                "\"" + level.tasteOrder + "\" is not a list of taste ids");
            return -1;
        }
        for (int taste : *order)
            if (!gd_.tastesDict.Contains({water, taste}))
                Add(table, Str(level.id), "tasteOrder", Str(taste) + " is not a popsicle taste id");
        return static_cast<int>(order->size());
    }

    // count is how many thresholds the food needs, and strict whether two neighbours must differ:
    // 0.2, 0.5, 0.5 passes when strict is false and fails when it is true. Neighbours are compared
    // in pairs, so 0.5, 0.2, 0.3 gives one problem, for the step from 0.5 to 0.2.
    void Ascending(const std::string& table, const LevelData& level, std::size_t count, bool strict) {
        const auto& limit = level.openMouldLimit;
        if (limit.size() != count) {
            Add(table, Str(level.id), "openMouldLimit",
                "needs " + Str(static_cast<int>(count)) + " thresholds");
            // The loop below indexes up to count, so a list of another length must not reach it.
            return;
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (limit[i] < 0.0f || limit[i] > 1.0f)
                Add(table, Str(level.id), "openMouldLimit", "thresholds are fractions of the timer, 0..1");
            if (i > 0 && (strict ? limit[i] <= limit[i - 1] : limit[i] < limit[i - 1]))
                Add(table, Str(level.id), "openMouldLimit",
                    "thresholds must rise: " + Str(limit[i - 1]) + " then " + Str(limit[i]));
        }
    }

    void PopsicleLevels() {
        const std::string table = "levelDatas";
        for (auto& level : gd_.levelDatas) {
            std::string id = Str(level.id);
            int regions = RegionsOf(TargetFood::Popsicle, level.modelId);
            if (!gd_.foodModelsDict.Contains({TargetFood::Popsicle, level.modelId}))
                Add(table, id, "modelId", Str(level.modelId) + " is not a popsicle mould id");
            int tastes = TasteList(table, level, WaterType::PopsicleWater);
            if (tastes >= 0 && regions >= 0 && tastes != regions)
                Add(table, id, "tasteOrder",
                    "has " + Str(tastes) + " tastes but mould " + Str(level.modelId) + " has " +
                        Str(regions) + " regions");
            if (level.openMouldMaxTimer < 0.0f) Add(table, id, "openMouldMaxTimer", "must not be negative");
            // With openMouldMaxTimer at 0 the thresholds are not looked at, so they may be left
            // empty.
            if (level.openMouldMaxTimer > 0.0f) Ascending(table, level, 3, false);
            if (level.materialType != 0 && !gd_.material_sDict.Contains(level.materialType))
                Add(table, id, "materialType",
                    Str(level.materialType) + " is not a topping id of material_s");
            if (level.sauceType < 0) Add(table, id, "sauceType", "must not be negative");
            if (level.targetIconName.empty()) Add(table, id, "targetIconName", "is empty");
        }
    }

    // A taiyaki level names one batter and one filling directly instead of a taste order, and its
    // openMouldLimit holds an id of snapperBakeMouldLimits where the other foods keep rising
    // thresholds.
    void TaiyakiLevels() {
        const std::string table = "snapperBakeLevelDatas";
        for (const auto& level : gd_.snapperBakeLevelDatas) {
            std::string id = Str(level.id);
            if (!gd_.foodModelsDict.Contains({TargetFood::SnapperBake, level.modelId}))
                Add(table, id, "modelId", Str(level.modelId) + " is not a taiyaki mould id");
            if (!gd_.tastesDict.Contains({WaterType::SnapperTasteOut, level.tasteOut}))
                Add(table, id, "tasteOut",
                    Str(level.tasteOut) + " is not a batter id of snapperBakeTasteOuts");
            if (!gd_.tastesDict.Contains({WaterType::SnapperTasteIn, level.tasteIn}))
                Add(table, id, "tasteIn", Str(level.tasteIn) + " is not a filling id of snapperBakeTasteIns");
            if (level.openMouldLimit.size() != 1) {
                Add(table, id, "openMouldLimit", "must hold one id of snapperBakeMouldLimits");
            } else {
                float limit = level.openMouldLimit[0];
                // The id is stored as a float, so it is cut to a whole number and compared back: 2
                // survives, while 2.5 becomes 2 and is refused.
                int limitId = static_cast<int>(limit);
                if (static_cast<float>(limitId) != limit || !gd_.snapperBakeMouldLimitsDict.Contains(limitId))
                    Add(table, id, "openMouldLimit", Str(limit) + " is not an id of snapperBakeMouldLimits");
            }
            if (level.openMouldMaxTimer < 0.0f) Add(table, id, "openMouldMaxTimer", "must not be negative");
            if (level.targetIconName.empty()) Add(table, id, "targetIconName", "is empty");
        }
    }

    void CupLevel(const std::string& table, const LevelData& level, TargetFood food) {
        std::string id = Str(level.id);
        if (!gd_.GlassTable(food).Contains(level.glassId))
            Add(table, id, "glassId", Str(level.glassId) + " is not a glass id");
        if (!gd_.SpoonTable(food).Contains(level.spoonId))
            Add(table, id, "spoonId", Str(level.spoonId) + " is not a spoon id");
        if (level.targetIconName.empty()) Add(table, id, "targetIconName", "is empty");
        if (level.openMouldMaxTimer < 0.0f) Add(table, id, "openMouldMaxTimer", "must not be negative");
    }

    // A McFlurry level needs a known seasoningId whatever its materialType, unlike a cone, which
    // needs one only with materialType 1. The four thresholds must strictly rise and are tested
    // when openMouldMaxTimer is above 0.
    void McFlurryLevels() {
        const std::string table = "mcFlurryLevelDatas";
        for (const auto& level : gd_.mcFlurryLevelDatas) {
            std::string id = Str(level.id);
            int tastes = TasteList(table, level, WaterType::McFlurryTaste);
            if (tastes > 3) Add(table, id, "tasteOrder", "a McFlurry takes 1 to 3 tastes");
            if (level.openMouldMaxTimer > 0.0f) Ascending(table, level, 4, true);
            if (!gd_.mcSeasoningDict.Contains(level.seasoningId))
                Add(table, id, "seasoningId", Str(level.seasoningId) + " is not an id of mcSeasonings");
            if (level.materialType == 1)
                Add(table, id, "materialType", "1 would run the toppings again after the spoon");
            CupLevel(table, level, TargetFood::McFlurry);
        }
    }

    // Checks cone levels, where several lists must match in length: curveTimes and
    // tasteTipsHeights with the tastes, and targetConeLengths with targetConeColorIds. The curves
    // themselves are checked after the levels, including those no level uses.
    void ConeLevels() {
        const std::string table = "coneIceCreamLevelDatas";
        for (const auto& level : gd_.coneIceCreamLevelDatas) {
            std::string id = Str(level.id);
            int tastes = TasteList(table, level, WaterType::McFlurryTaste);
            if (tastes > 3) Add(table, id, "tasteOrder", "a cone takes 1 to 3 tastes");
            if (tastes > 0) {
                if (static_cast<int>(level.curveTimes.size()) != tastes)
                    Add(table, id, "curveTimes", "needs one time per taste (" + Str(tastes) + ")");
                if (static_cast<int>(level.tasteTipsHeights.size()) != tastes)
                    Add(table, id, "tasteTipsHeights", "needs one height per taste (" + Str(tastes) + ")");
            }
            // Both ends are excluded: with curveMaxTime 3, the times 1 and 2 pass, and 0 and 3 do
            // not.
            for (float t : level.curveTimes)
                if (t <= 0.0f || t >= level.curveMaxTime)
                    Add(table, id, "curveTimes", Str(t) + " must be above 0 and below curveMaxTime");
            auto* curve = gd_.coneIceCreamCurveDict.Get(level.coneIceCreamCurveDatas);
            if (!curve) {
                Add(table, id, "coneIceCreamCurveDatas",
                    Str(level.coneIceCreamCurveDatas) + " is not an id of coneIceCreamCurves");
            }
            if (level.targetConeColorIds.size() != level.targetConeLengths.size())
                Add(table, id, "targetConeLengths", "needs one length per entry of targetConeColorIds");
            for (int taste : level.targetConeColorIds)
                if (!gd_.tastesDict.Contains({WaterType::PopsicleWater, taste}))
                    Add(table, id, "targetConeColorIds", Str(taste) + " is not a popsicle taste id");
            if (!level.openMouldLimit.empty()) Ascending(table, level, 4, true);
            if (level.materialType == 1 && !gd_.mcSeasoningDict.Contains(level.seasoningId))
                Add(table, id, "seasoningId",
                    "a cone with toppings (materialType 1) needs an id of mcSeasonings");
            CupLevel(table, level, TargetFood::ConeIceCream);
        }
        for (const auto& curve : gd_.coneIceCreamCurves)
            if (curve.curveDatas.size() < 2)
                Add("coneIceCreamCurves", Str(curve.id), "curveDatas", "needs at least 2 radii");
    }

    // Every mould can be offered (owned, won, on a VIP level), and offering it needs a level of its food.
    void ModelsUsed() {
        // Goes through the food's level dictionary for each mould. A level hidden by a later one
        // with the same id is not in the dictionary and does not count as a use.
        auto check = [&](TargetFood food, const char* table, const auto& models) {
            for (const auto& m : models) {
                bool used = false;
                for (const auto& [levelId, level] : gd_.LevelTable(food))
                    if (level->modelId == m.id) used = true;
                if (!used)
                    Add(table, Str(m.id), "id",
                        std::string("no record of ") + LevelTableName(food) + " uses this mould");
            }
        };
        check(TargetFood::Popsicle, "popsicleModels", gd_.popsicleModels);
        check(TargetFood::SnapperBake, "snapperBakeModels", gd_.snapperBakeModels);
    }

    // Checks the two topping tables. A price of 0 or below counts as free, and material_s needs
    // one such record unless it is empty; then the price rule is skipped, as there is nothing to
    // price.
    void Toppings() {
        Contiguous("material_s", gd_.material_sDict, "(id 1 is the default topping)");
        bool free = false;
        for (const auto& m : gd_.material_s) {
            if (m.price <= 0) free = true;
            if (m.modelName.empty()) Add("material_s", Str(m.id), "modelName", "is empty");
            if (m.materialName.empty()) Add("material_s", Str(m.id), "materialName", "is empty");
        }
        if (!gd_.material_s.empty() && !free)
            Add("material_s", "", "price", "at least one topping must cost 0 (\"GamePrice\" is always 0)");
        if (gd_.mcSeasonings.size() < 3) Add("mcSeasonings", "", "", "needs at least 3 toppings");
        for (const auto& s : gd_.mcSeasonings) {
            if (s.seasoningBottleName.empty())
                Add("mcSeasonings", Str(s.id), "seasoningBottleName", "is empty");
            // rfind with position 0 tests the beginning of the name. It also guards substr(9),
            // which throws on a name shorter than the 9 letters of "Seasoning". "Seasoning12"
            // passes; "Seasoning" alone leaves no number and is refused.
            if (s.seasonModelName.rfind("Seasoning", 0) != 0 || !ParseInt(s.seasonModelName.substr(9)))
                Add("mcSeasonings", Str(s.id), "seasonModelName",
                    "must be \"Seasoning\" followed by a number");
        }
    }

    // Counts records with VIPname 0 and checks the names on the way. nameOf fetches the name
    // because glasses and spoons keep it in different fields. With the prefix "glass", "glass2"
    // passes and "glassA" does not; an empty prefix skips this test.
    template <class T, class NameOf>
    void ThreeFree(const std::string& table, const std::vector<T>& records, NameOf nameOf, const char* field,
                   const std::string& prefix) {
        int free = 0;
        for (const auto& r : records) {
            if (r.VIPname == 0) ++free;
            const std::string& name = nameOf(r);
            if (name.empty()) Add(table, Str(r.id), field, "is empty");
            if (!prefix.empty() && (name.rfind(prefix, 0) != 0 || !ParseInt(name.substr(prefix.size()))))
                Add(table, Str(r.id), field, "must be \"" + prefix + "\" followed by a number");
        }
        if (free < 3)
            Add(table, "", "VIPname", "needs at least 3 records with VIPname 0 to fill the button row");
    }

    void GlassesAndSpoons() {
        ThreeFree(
            "mcGlasses", gd_.mcGlasses, [](const McGlasses& g) -> const std::string& { return g.glassName; },
            "glassName", "glass");
        ThreeFree(
            "coneIceCreamGlasses", gd_.coneIceCreamGlasses,
            [](const McGlasses& g) -> const std::string& { return g.glassName; }, "glassName", "");
        ThreeFree(
            "mcSpoons", gd_.mcSpoons, [](const McSpoon& s) -> const std::string& { return s.spoonName; },
            "spoonName", "");
        ThreeFree(
            "coneIceCreamSpoons", gd_.coneIceCreamSpoons,
            [](const McSpoon& s) -> const std::string& { return s.spoonName; }, "spoonName", "");
    }

    // Together the rules ask for a front good value above 0, a perfect value at least as large,
    // and a fail value above that and below 1. The values 0.3, 0.5, 0.8 pass, and so do 0.5, 0.5,
    // 0.8, but 0.3, 0.8, 0.8 do not.
    void MouldLimits() {
        for (const auto& m : gd_.snapperBakeMouldLimits) {
            std::string id = Str(m.id);
            if (m.openMouldFrontGoodValue <= 0.0f || m.openMouldFrontGoodValue > m.openMouldPerfectValue)
                Add("snapperBakeMouldLimits", id, "openMouldFrontGoodValue",
                    "must be above 0 and at most openMouldPerfectValue");
            if (m.openMouldPerfectValue >= m.openMouldFailValue)
                Add("snapperBakeMouldLimits", id, "openMouldPerfectValue",
                    "must be below openMouldFailValue");
            if (m.openMouldFailValue >= 1.0f)
                Add("snapperBakeMouldLimits", id, "openMouldFailValue",
                    "must be below 1, or nothing ever burns");
        }
    }

    // Tells whether the item behind a type and typeId exists. For moulds typeId is the model
    // number, not the record id, so the dictionary is searched by ModelNumber(); for tastes and
    // pots it is the id itself. gameplay has no table and accepts 1 to 5. An unknown type returns
    // false.
    bool GoodsItemExists(const std::string& type, int typeId) {
        auto modelWithNumber = [&](TargetFood food) {
            for (const auto& [key, model] : gd_.foodModelsDict)
                if (key.first == food && model->ModelNumber() == typeId) return true;
            return false;
        };
        if (type == "PopsicleTaste") return gd_.tastesDict.Contains({WaterType::PopsicleWater, typeId});
        if (type == "TaiyakiTasteOut") return gd_.tastesDict.Contains({WaterType::SnapperTasteOut, typeId});
        if (type == "TaiyakiTasteIn") return gd_.tastesDict.Contains({WaterType::SnapperTasteIn, typeId});
        if (type == "PopsicleModel") return modelWithNumber(TargetFood::Popsicle);
        if (type == "TaiyakiModel") return modelWithNumber(TargetFood::SnapperBake);
        if (type == "PopsiclePot") return gd_.potDic.Contains({PotType::Popsicle, typeId});
        if (type == "TaiyakiPot") return gd_.potDic.Contains({PotType::Taiyaki, typeId});
        if (type == "CyclonePot") return gd_.potDic.Contains({PotType::CyclonePot, typeId});
        if (type == "gameplay") return typeId >= 1 && typeId <= 5;
        return false;
    }

    // Returns the first match, or null when the goods are not listed. The pointer leads into
    // gd_.unlockGoods and stays valid while that vector is not changed.
    const UnlockGoods* FindGoods(const std::string& type, int typeId) {
        for (const auto& g : gd_.unlockGoods)
            if (g.type == type && g.typeId == typeId) return &g;
        return nullptr;
    }

    // Checks each goods record in the loop and the table as a whole after it. orders collects the
    // positive unlockOrder values, and startOwned the kinds that have a record with unlockOrder 0;
    // the checks at the end need both complete.
    void UnlockGoodsTable() {
        const std::string table = "unlockGoods";
        std::map<int, int> orders;  // unlockOrder -> goods id
        std::set<std::pair<std::string, int>> items;
        std::map<std::string, int> startOwned;
        for (std::size_t i = 0; i < gd_.unlockGoods.size(); ++i) {
            const auto& g = gd_.unlockGoods[i];
            std::string id = Str(g.id);
            if (g.id != static_cast<int>(i) + 1)
                Add(table, id, "id",
                    "must be " + Str(static_cast<int>(i) + 1) +
                        ": ids run 1, 2, 3 ... in file order (the owned flags are positional)");
            if (!GoodsKinds().count(g.type)) {
                Add(table, id, "type", "\"" + g.type + "\" is not a kind of unlockable goods");
            } else if (!GoodsItemExists(g.type, g.typeId)) {
                Add(table, id, "typeId", Str(g.typeId) + " names no " + g.type);
            }
            if (!items.insert({g.type, g.typeId}).second)
                Add(table, id, "typeId", g.type + " " + Str(g.typeId) + " is listed twice");
            if (g.unlockOrder < 0) Add(table, id, "unlockOrder", "must not be negative");
            if (g.unlockOrder == 0) ++startOwned[g.type];
            if (g.unlockOrder > 0) {
                // emplace keeps the first owner of a number, so the second record is the one
                // reported and the gap check below sees each number once.
                if (!orders.emplace(g.unlockOrder, g.id).second)
                    Add(table, id, "unlockOrder", Str(g.unlockOrder) + " is used twice");
                if (g.levelNum < 1) Add(table, id, "levelNum", "must be at least 1");
            }
            if (g.ad != 0 && g.ad != 1) Add(table, id, "ad", "must be 0 or 1");
            if (g.name.empty()) Add(table, id, "name", "is empty");
            if (!IsUpperCase(g.name))
                Add(table, id, "name", "\"" + g.name + "\" must be upper case (it is a language key)");
        }
        // std::map hands the orders out ascending, so counting along finds the first gap: with 1,
        // 2, 4 the count stands at 3 when 4 arrives, and the message says 4 leaves a gap after 2.
        // The loop stops there, since later numbers would differ from the count as well.
        int expected = 1;
        for (const auto& [order, goodsId] : orders) {
            if (order != expected) {
                Add(table, Str(goodsId), "unlockOrder",
                    Str(order) + " leaves a gap after " + Str(expected - 1) +
                        ": the sequence would end there");
                break;
            }
            ++expected;
        }
        for (const char* kind :
             {"PopsicleModel", "TaiyakiModel", "PopsicleTaste", "TaiyakiTasteOut", "TaiyakiTasteIn"})
            if (!startOwned.count(kind))
                Add(table, "", "unlockOrder",
                    std::string("no ") + kind + " is owned from the start (unlockOrder 0)");
    }

    // Checks that the stages cover the levels in one unbroken run. nextStart carries the level
    // after the previous stage: if stage 1 covers 1 to 10, stage 2 must start at 11.
    void Stages() {
        const std::string table = "levelDegrees";
        int nextStart = 1;
        for (std::size_t i = 0; i < gd_.levelDegrees.size(); ++i) {
            const auto& d = gd_.levelDegrees[i];
            std::string id = Str(d.stage);
            if (d.stage != static_cast<int>(i) + 1)
                Add(table, id, "stage", "stages must run 1, 2, 3 ... in order");
            if (d.startLevel != nextStart)
                Add(table, id, "startLevel", "must be " + Str(nextStart) + " to follow the stage before");
            if (d.endLevel < d.startLevel) Add(table, id, "endLevel", "must not be below startLevel");
            // Set before the continue below, so a stage with unequal lists does not also make the
            // next stage look misplaced.
            nextStart = d.endLevel + 1;
            // rewardLevel, type and id are parallel lists read with one index; unequal lengths
            // could read past the end of a shorter one.
            if (d.type.size() != d.rewardLevel.size() || d.id.size() != d.rewardLevel.size()) {
                Add(table, id, "rewardLevel", "rewardLevel, type and id must have the same length");
                continue;
            }
            for (std::size_t k = 0; k < d.rewardLevel.size(); ++k) {
                if (d.rewardLevel[k] < d.startLevel || d.rewardLevel[k] > d.endLevel)
                    Add(table, id, "rewardLevel", Str(d.rewardLevel[k]) + " lies outside the stage");
                const std::string& type = d.type[k];
                if (type == "Luck" || type == "luck") continue;
                if (!GoodsKinds().count(type)) {
                    Add(table, id, "type", "\"" + type + "\" is neither a kind of goods nor Luck");
                } else if (!FindGoods(type, d.id[k])) {
                    Add(table, id, "id", type + " " + Str(d.id[k]) + " is not in unlockGoods");
                }
            }
        }
        int levels = static_cast<int>(gd_.globalLevelDatas.size());
        // nextStart is one past the last stage. With 60 levels and a last endLevel of 50 it is 51,
        // so levels 51 to 60 belong to no stage; stages reaching beyond the last level are
        // accepted.
        if (!gd_.levelDegrees.empty() && nextStart <= levels)
            Add(table, Str(gd_.levelDegrees.back().stage), "endLevel",
                "the stages end at level " + Str(nextStart - 1) + " but there are " + Str(levels) +
                    " levels");
    }

    // Checks the prize records of one wheel. Ids 1 to 6 are the slots; ids from 7 up are extra
    // coin amounts that stand in for item slots, so there must be at least as many extras as item
    // slots: 2 item slots with 1 extra are reported.
    template <class Prize>
    void Prizes(TurntableType wheel, const std::string& table, const std::vector<Prize>& prizes) {
        int weights = 0;
        int itemSlots = 0;
        int extras = 0;
        for (int slot = 1; slot <= 6; ++slot)
            if (!gd_.prizeTypeDict.Contains({wheel, slot}))
                Add(table, Str(slot), "id", "is missing: slots 1..6");
        for (const auto& p : prizes) {
            std::string id = Str(p.id);
            if (p.id < 1)
                Add(table, id, "id", "must be 1..6 for a slot or 7 and up for an extra coin amount");
            if (p.type != 1 && p.type != 2) Add(table, id, "type", "must be 1 (coins) or 2 (an item)");
            if (p.weight < 0) Add(table, id, "weight", "must not be negative");
            bool slot = p.id >= 1 && p.id <= 6;
            // Negative weights count as 0, so that -5 and 5 do not add up to a false "all 0".
            if (slot) weights += std::max(p.weight, 0);
            if (slot && p.type == 2) ++itemSlots;
            if (p.id >= 7) {
                ++extras;
                if (p.type != 1)
                    Add(table, id, "type", "extra records replace item slots with coins: must be 1");
            }
            if (p.type == 1) {
                auto coins = ParseInt(p.param);
                if (!coins || *coins <= 0)
                    Add(table, id, "param", "\"" + p.param + "\" is not a coin amount");
            }
            if (p.type == 2 && !p.param.empty()) Add(table, id, "param", "must be empty for an item slot");
        }
        if (weights == 0) Add(table, "", "weight", "the weights of slots 1..6 are all 0");
        if (extras < itemSlots)
            Add(table, "", "id",
                "has " + Str(itemSlots) + " item slots but only " + Str(extras) +
                    " extra coin records (ids 7 and up) to replace them");
    }

    // The picture a won item is recognised by on the wheel.
    std::string WinPicture(const std::string& type, int typeId) {
        // Builds the resource path that identifies a won item. An empty result means the taste or
        // pot record does not exist. A type that matches none of the names is treated as a cyclone
        // pot, so the caller must sort out gameplay first.
        auto taste = [&](WaterType water, const char* folder) -> std::string {
            auto* t = gd_.tastesDict.Get({water, typeId});
            return t ? folder + t->tasteIcon : "";
        };
        if (type == "PopsicleTaste") return taste(WaterType::PopsicleWater, "SpritePrefab/Taste/");
        if (type == "TaiyakiTasteOut")
            return taste(WaterType::SnapperTasteOut, "SpritePrefab/SnapperTasteOut/");
        if (type == "TaiyakiTasteIn") return taste(WaterType::SnapperTasteIn, "SpritePrefab/SnapperTasteIn/");
        if (type == "PopsicleModel") return "SpritePrefab/Model/Model" + Str(typeId);
        if (type == "TaiyakiModel") return "SpritePrefab/SnapperModel/Model" + Str(typeId);
        PotType kind = type == "PopsiclePot"  ? PotType::Popsicle
                       : type == "TaiyakiPot" ? PotType::Taiyaki
                                              : PotType::CyclonePot;
        auto* pot = gd_.potDic.Get({kind, typeId});
        return pot ? "UnlockPrefab/Pot/" + pot->iconName : "";
    }

    void LuckGoodsTables() {
        // Shared by both wheels, so a picture must belong to one goods across the two tables. The
        // same goods on both wheels, or twice on one, is accepted because the stored type and
        // typeId are compared too.
        std::map<std::string, std::pair<std::string, int>> pictures;
        auto check = [&](const std::string& table, const auto& goods) {
            for (const auto& g : goods) {
                std::string id = Str(g.id);
                if (!FindGoods(g.type, g.typeId)) {
                    Add(table, id, "typeId", g.type + " " + Str(g.typeId) + " is not in unlockGoods");
                    continue;
                }
                // Must come before WinPicture, which would look for a cyclone pot with this
                // typeId.
                if (g.type == "gameplay") {
                    Add(table, id, "type", "a kind of play cannot be won on a wheel");
                    continue;
                }
                std::string picture = WinPicture(g.type, g.typeId);
                auto [it, fresh] = pictures.emplace(picture, std::make_pair(g.type, g.typeId));
                if (!fresh && it->second != std::make_pair(g.type, g.typeId))
                    Add(table, id, "typeId", "its picture " + picture + " is also another goods' picture");
                if (g.winNum < 0) Add(table, id, "winNum", "must not be negative");
            }
        };
        check("luckGoodsSmallTurntable", gd_.luckGoodsSmallTurntable);
        check("luckGoodsBigTurntable", gd_.luckGoodsBigTurntable);
    }

    void Pots() {
        // One set for the three pot tables, so an icon name may not be reused between kinds of pot
        // either.
        std::set<std::string> icons;
        auto check = [&](const std::string& table, const char* kind, const auto& pots) {
            bool hasDefault = false;
            for (const auto& p : pots) {
                std::string id = Str(p.id);
                if (p.id < 0 || p.id > 9) Add(table, id, "id", "pot ids run 0..9");
                if (p.id == 0) hasDefault = true;
                // Pot 7 needs a name ending in 7. The remainder keeps the wanted character a digit
                // for an id above 9, which has been reported already; the test for an empty name
                // protects back().
                if (p.iconName.empty() || p.iconName.back() != static_cast<char>('0' + (p.id % 10)))
                    Add(table, id, "iconName", "\"" + p.iconName + "\" must end with the pot id");
                if (!icons.insert(p.iconName).second)
                    Add(table, id, "iconName", "\"" + p.iconName + "\" is used by another pot");
                const auto* goods = FindGoods(kind, p.id);
                if (p.id == 0 && (!goods || goods->unlockOrder != 0))
                    Add(table, id, "id",
                        std::string("the default pot needs an unlockGoods ") + kind +
                            " 0 owned from the start (unlockOrder 0)");
            }
            if (!hasDefault) Add(table, "0", "id", "the default pot 0 is missing");
        };
        check("popsiclePot", "PopsiclePot", gd_.popsiclePot);
        check("taiyakiPot", "TaiyakiPot", gd_.taiyakiPot);
        check("cyclonePot", "CyclonePot", gd_.cyclonePot);
    }

    // Checks the reward levels and, for those with a guest (npcName above 0), whether enough can
    // be offered to that guest: 3 tastes with the guest's VIPname, 3 fillings for a taiyaki, and
    // one mould where the food uses moulds.
    void RewardLevels() {
        const std::string table = "rewardLevel";
        for (const auto& r : gd_.rewardLevel) {
            std::string id = Str(r.id);
            if (r.id <= 0) Add(table, id, "id", "must be above 0 (\"RewardLevelId\" 0 means none granted)");
            if (r.rLevel < 1) Add(table, id, "rLevel", "must be a level number");
            if (r.multiple < 1) Add(table, id, "multiple", "must be at least 1");
            if (r.type < 0 || r.type > 3) {
                Add(table, id, "type", "must be a food 0..3");
                continue;
            }
            auto food = static_cast<TargetFood>(r.type);
            if (!gd_.LevelTable(food).Contains(r.levelDatasId))
                Add(table, id, "levelDatasId",
                    Str(r.levelDatasId) + " is not an id of " + LevelTableName(food));
            if (r.npcName <= 0) continue;
            WaterType water = GameData::WaterTypeOf(food);
            int vip = 0;
            for (const auto& [key, taste] : gd_.tastesDict)
                if (key.first == water && taste->VIPname == r.npcName) ++vip;
            if (vip < 3) {
                Add(table, id, "npcName",
                    "only " + Str(vip) + " tastes of its family have VIPname " + Str(r.npcName) +
                        "; the taste row needs 3");
            } else {
                VipTastesBeside(r, food, water);
            }
            if (food == TargetFood::SnapperBake && gd_.snapperBakeTasteIns.size() < 3)
                Add(table, id, "npcName", "the filling row needs at least 3 fillings");
            if (food == TargetFood::Popsicle || food == TargetFood::SnapperBake) {
                bool model = false;
                // A mould with VIPname 0 passes for any guest, one with another number only for
                // the guest of that number, and a single match of either kind is enough.
                for (const auto& [key, m] : gd_.foodModelsDict)
                    if (key.first == food && (m->VIPname == 0 || m->VIPname == r.npcName)) model = true;
                if (!model) Add(table, id, "npcName", "no mould of its food can be offered to this guest");
            }
        }
    }

    // The row of a reward level draws distinct VIP tastes, minus those the step's own taste excludes.
    void VipTastesBeside(const RewardLevel& r, TargetFood food, WaterType water) {
        // Takes each taste the level asks for and counts the guest's tastes that its withoutIds
        // leaves over. With 4 VIP tastes and a step taste that excludes 2 of them, 2 remain and
        // the level is reported.
        auto* level = gd_.LevelTable(food).Get(r.levelDatasId);
        if (!level) return;
        std::vector<int> steps;
        if (food == TargetFood::SnapperBake) {
            steps = {level->tasteOut};
        } else if (auto order = ParseIntList(level->tasteOrder)) {
            steps = *order;
        }
        for (int stepTaste : steps) {
            auto* own = gd_.tastesDict.Get({water, stepTaste});
            if (!own) continue;
            int candidates = 0;
            for (const auto& [key, taste] : gd_.tastesDict) {
                bool excluded = std::find(own->withoutIds.begin(), own->withoutIds.end(), taste->id) !=
                                own->withoutIds.end();
                if (key.first == water && taste->VIPname == r.npcName && !excluded) ++candidates;
            }
            if (candidates < 3)
                Add("rewardLevel", Str(r.id), "npcName",
                    "beside taste " + Str(stepTaste) + " only " + Str(candidates) +
                        " VIP tastes remain after its withoutIds; the taste row needs 3");
        }
    }

    // Walks the upgrades in file order and remembers the items placed so far, to check that a
    // replaced item comes from an earlier record.
    void UpgradeScenes() {
        const std::string table = "upgradeScene";
        Contiguous(table, gd_.upgradeSceneDict, "(upgrades are bought in id order)");
        std::set<std::string> placed;
        for (const auto& u : gd_.upgradeScene) {
            std::string id = Str(u.id);
            if (u.cost < 0) Add(table, id, "cost", "must not be negative");
            if (!u.itemMaterials.empty() && u.itemMaterials.size() != u.itemNames.size())
                Add(table, id, "itemMaterials", "must be empty or have one entry per item name");
            if (u.uiposition.size() != 2) Add(table, id, "uiposition", "must be [x, y]");
            for (const auto& r : u.replaceItems)
                if (!placed.count(r))
                    Add(table, id, "replaceItems", "\"" + r + "\" is not an item of an earlier level");
            // Added after the replaceItems check, so a record cannot replace an item that it is
            // the first to place.
            for (const auto& n : u.itemNames) placed.insert(n);
        }
    }

    // Both values are read below, so another length returns first. Testing min is enough for
    // positive, since a max below min is refused anyway; equal values pass, so [2, 2] is a valid
    // fixed range.
    void Range(const std::string& field, const std::vector<float>& range, bool positive) {
        if (range.size() != 2) {
            Add("userControl", "", field, "must be [min, max]");
            return;
        }
        if (range[0] > range[1]) Add("userControl", "", field, "min must not be above max");
        if (positive && range[0] <= 0.0f) Add("userControl", "", field, "must be above 0");
    }

    // Checks the single-object sections. The four bands are listed in rising order, and each must
    // start above the end of the one before: [0.2, 0.4] followed by [0.4, 0.6] counts as an
    // overlap, because 0.4 lies in both.
    void Tuning() {
        const auto& u = gd_.userControl;
        Range("globalRandomOpenMouldMaxTime", u.globalRandomOpenMouldMaxTime, true);
        const std::pair<const char*, const std::vector<float>*> bands[] = {
            {"globalRandomOpenMouldFrontGoodValue", &u.globalRandomOpenMouldFrontGoodValue},
            {"globalRandomOpenMouldPerfectValue", &u.globalRandomOpenMouldPerfectValue},
            {"globalRandomOpenMouldBackGoodValue", &u.globalRandomOpenMouldBackGoodValue},
            {"globalRandomOpenMouldEndBakeGoodValue", &u.globalRandomOpenMouldEndBakeGoodValue}};
        for (std::size_t i = 0; i < 4; ++i) {
            Range(bands[i].first, *bands[i].second, false);
            if (i > 0 && bands[i].second->size() == 2 && bands[i - 1].second->size() == 2 &&
                (*bands[i - 1].second)[1] >= (*bands[i].second)[0])
                Add("userControl", "", bands[i].first,
                    std::string("must start above the end of ") + bands[i - 1].first +
                        ": the ranges overlap");
        }
        // Not done with Range, which accepts min equal to max: the upper end is excluded here, so
        // [3, 3] would hold no amount.
        if (u.singleStarGetCoinRange.size() != 2 ||
            u.singleStarGetCoinRange[0] >= u.singleStarGetCoinRange[1])
            Add("userControl", "", "singleStarGetCoinRange", "must be [min, max) with min below max");
        if (u.sauceCurveDuration <= 0.0f) Add("userControl", "", "sauceCurveDuration", "must be above 0");
        if (u.sauceFallSpeed <= 0.0f) Add("userControl", "", "sauceFallSpeed", "must be above 0");
        if (u.globalEmitterSpeed <= 0.0f) Add("userControl", "", "globalEmitterSpeed", "must be above 0");
        if (u.globalEmitterSize <= 0.0f) Add("userControl", "", "globalEmitterSize", "must be above 0");
        if (u.globalParticleScale <= 0.0f) Add("userControl", "", "globalParticleScale", "must be above 0");
        if (u.unRepeatLevelCount < 0) Add("userControl", "", "unRepeatLevelCount", "must not be negative");
        if (gd_.adsConfig.masterSwitch != 0 && gd_.adsConfig.masterSwitch != 1)
            Add("adsConfig", "", "masterSwitch", "must be 0 or 1");
        if (gd_.rateGame.masterSwitch != 0 && gd_.rateGame.masterSwitch != 1)
            Add("rateGame", "", "masterSwitch", "must be 0 or 1");
    }
};

}  // namespace

// Pairs each table name with the record type it is converted to. A fault in one table does not
// stop the next, so the result covers the tables listed here in one run. A new GameData table
// needs a line too, or a wrong value in it surfaces only in the conversion and is reported without
// table, id or field. DataManager::Fail uses this as well, to find the place of a failed
// conversion.
std::vector<DataProblem> CheckFieldTypes(const Json& root) {
    std::vector<DataProblem> out;
    if (!root.is_object()) {
        out.push_back({"", "", "", "the file must hold one JSON object"});
        return out;
    }
    CheckTableTypes<GlobalLevelData>(root, "globalLevelDatas", out);
    CheckTableTypes<LevelData>(root, "levelDatas", out);
    CheckTableTypes<LevelData>(root, "snapperBakeLevelDatas", out);
    CheckTableTypes<LevelData>(root, "mcFlurryLevelDatas", out);
    CheckTableTypes<LevelData>(root, "coneIceCreamLevelDatas", out);
    CheckTableTypes<ConeIceCreamCurve>(root, "coneIceCreamCurves", out);
    CheckTableTypes<UnlockOrder>(root, "unlockOrders", out);
    CheckTableTypes<StickShape>(root, "stickShapes", out);
    CheckTableTypes<Sauce>(root, "sauces", out);
    CheckTableTypes<Material_>(root, "material_s", out);
    CheckTableTypes<McSeasonings>(root, "mcSeasonings", out);
    CheckTableTypes<McGlasses>(root, "mcGlasses", out);
    CheckTableTypes<McGlasses>(root, "coneIceCreamGlasses", out);
    CheckTableTypes<PopsicleModel>(root, "popsicleModels", out);
    CheckTableTypes<SnapperBakeModel>(root, "snapperBakeModels", out);
    CheckTableTypes<McSpoon>(root, "mcSpoons", out);
    CheckTableTypes<McSpoon>(root, "coneIceCreamSpoons", out);
    CheckTableTypes<Popsicle>(root, "popsicles", out);
    CheckTableTypes<SnapperBakeTasteOut>(root, "snapperBakeTasteOuts", out);
    CheckTableTypes<SnapperBakeTasteIn>(root, "snapperBakeTasteIns", out);
    CheckTableTypes<SnapperBakeMouldLimit>(root, "snapperBakeMouldLimits", out);
    CheckObjectTypes<UserControl>(root, "userControl", out);
    CheckObjectTypes<AdsConfig>(root, "adsConfig", out);
    CheckTableTypes<UnlockGoods>(root, "unlockGoods", out);
    CheckTableTypes<LevelDegree>(root, "levelDegrees", out);
    CheckTableTypes<PrizeTypeSmallTurntable>(root, "prizeTypeSmallTurntable", out);
    CheckTableTypes<PrizeTypeBigTurntable>(root, "prizeTypeBigTurntable", out);
    CheckTableTypes<LuckGoodsSmallTurntable>(root, "luckGoodsSmallTurntable", out);
    CheckTableTypes<LuckGoodsbigTurntable>(root, "luckGoodsBigTurntable", out);
    CheckTableTypes<PopsiclePot>(root, "popsiclePot", out);
    CheckTableTypes<TaiyakiPot>(root, "taiyakiPot", out);
    CheckTableTypes<CyclonePot>(root, "cyclonePot", out);
    CheckTableTypes<RewardLevel>(root, "rewardLevel", out);
    CheckTableTypes<UpgradeScene>(root, "upgradeScene", out);
    CheckObjectTypes<RateGameConfig>(root, "rateGame", out);
    CheckObjectTypes<PushMessage>(root, "pushMessage", out);
    return out;
}

// Runs the type pass and then the rules; an empty result means the data was accepted. Type faults
// end it early because converting the whole document would throw on them, leaving no complete
// records for the rules to judge.
std::vector<DataProblem> ValidateGameData(const Json& root) {
    auto problems = CheckFieldTypes(root);
    if (!problems.empty()) return problems;
    GameData gd;
    try {
        // Converts the document in one go. An exception here means something the field-by-field
        // pass did not catch, so it becomes one problem without table, id or field.
        from_json(root, gd);
    } catch (const Json::exception& e) {
        problems.push_back({"", "", "", e.what()});
        return problems;
    } catch (const JsonFieldError& e) {
        problems.push_back({"", "", "", e.what()});
        return problems;
    }
    // Fills the dictionaries that Rules looks ids up in, so it has to stand between the conversion
    // and Run.
    gd.Init();
    Rules(root, gd, problems).Run();
    return problems;
}

std::vector<DataProblem> ValidateGameDataText(std::string_view text, std::string_view sourceName) {
    JsonError error;
    auto root = ParseJson(text, sourceName, &error);
    if (!root) return {{"", "", "", error.message}};
    return ValidateGameData(*root);
}

}  // namespace df
