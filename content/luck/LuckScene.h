#pragma once
// The turntable scene "LuckScene", built in code: the small and the big wheel, the prize view, the coin
// counter, a settings window and the toast, with the turntables' pictures and the flying coin
// "LuckPrefab/CoinRaw".

#include <span>

#include "content/ui/ScreenReferences.h"

namespace df {

class Engine;
class LuckPanel;

void RegisterLuckScene(Engine& engine);
void BuildLuckScene();
// The wheels' pictures and the coin template.
void RegisterLuckTemplates();
// What the builder fills on the LuckPanel.
std::span<const ScreenReference<LuckPanel>> LuckSceneReferences();

}  // namespace df
