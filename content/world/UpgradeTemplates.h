#pragma once
// The scene upgrades' content: the upgrade button "Prefab/UpgradeBtn" with its faces (the price in
// colour, greyed, the free offer in both languages), the room's upgrade items under
// "EnvironmentPrefabs/upgradeItems/" with their show-off, and the items' materials under "Materials/".

namespace df {

void RegisterUpgradeTemplates();

}  // namespace df
