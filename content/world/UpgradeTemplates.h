#pragma once
// The scene upgrades' content: the upgrade button "Prefab/UpgradeBtn" with its faces (the price in
// colour, greyed, the free offer in both languages), the room's upgrade items under
// "EnvironmentPrefabs/upgradeItems/" with their show-off, and the items' materials under "Materials/".

#include <span>

#include "content/ui/ScreenReferences.h"

namespace df {

class UpgradeBtnControl;

void RegisterUpgradeTemplates();
// What the upgrade button's template fills on its UpgradeBtnControl.
std::span<const ScreenReference<UpgradeBtnControl>> UpgradeButtonReferences();

}  // namespace df
