/*
 * Picks the game data that template makers read, a level's or else the shipped copy, at each
 * request rather than at registration.
 */
#include "content/level/DataTemplates.h"

#include "game/data/DataCenter.h"
#include "game/data/G.h"

namespace df {

const GameData* TemplateData() {
    if (const GameData* gd = G::dc.gd.get()) return gd;
    static DataCenter shipped;
    // Load runs again on each call while shipped.gd is null.
    if (!shipped.gd && !shipped.Load()) return nullptr;
    return shipped.gd.get();
}

void RegisterDataFamily(const std::string& prefix, DataTemplateMaker make) {
    Resources::RegisterFamily(
        prefix, [make = std::move(make)](const std::string& name) -> Resources::TemplateBuilder {
            const GameData* gd = TemplateData();
            return gd ? make(name, *gd) : nullptr;
        });
}

}  // namespace df
