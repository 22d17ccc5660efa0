/*
 * Turns a mould's one-line layout text into a ModelParam, section by section. The text is cut at
 * ';', the list sections at ',' and each position at ':'. The first piece that does not parse ends
 * the work through Fail, so a caller gets a complete record or none.
 */
#include "game/data/ModelParam.h"

#include "game/data/DataText.h"

namespace df {
namespace {

std::optional<ModelParam> Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}

}  // namespace

std::optional<ModelParam> ModelParam::Parse(std::string_view text, std::string* error) {
    auto sections = Split(text, ';');
    if (sections.size() != 5)
        return Fail(error, "needs 5 sections separated by ';', has " + std::to_string(sections.size()));
    ModelParam param;
    auto regionType = ParseInt(sections[0]);
    if (!regionType) return Fail(error, "region type \"" + sections[0] + "\" is not a whole number");
    param.regionType = *regionType;

    for (const auto& entry : Split(sections[1], ',')) {
        auto xz = Split(entry, ':');
        // A wrong number of parts leaves both values empty, so the one check below rejects "1",
        // "1:2:3" and "a:2" alike, with the same message.
        auto x = xz.size() == 2 ? ParseFloat(xz[0]) : std::nullopt;
        auto z = xz.size() == 2 ? ParseFloat(xz[1]) : std::nullopt;
        if (!x || !z) return Fail(error, "position \"" + entry + "\" is not x:z");
        param.positions.emplace_back(*x, *z);
    }
    for (const auto& entry : Split(sections[2], ',')) {
        auto time = ParseFloat(entry);
        if (!time) return Fail(error, "pour time \"" + entry + "\" is not a number");
        param.times.push_back(*time);
    }
    auto total = ParseFloat(sections[3]);
    if (!total) return Fail(error, "total pour time \"" + sections[3] + "\" is not a number");
    param.totalTime = *total;
    for (const auto& entry : Split(sections[4], ',')) param.highlights.emplace_back(Trim(entry));
    return param;
}

}  // namespace df
