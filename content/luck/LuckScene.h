#pragma once
// The turntable scene "LuckScene", built in code: the small and the big wheel, the prize view, the coin
// counter, a settings window and the toast, with the turntables' pictures and the flying coin
// "LuckPrefab/CoinRaw".

namespace df {

class Engine;

void RegisterLuckScene(Engine& engine);
void BuildLuckScene();
// The wheels' pictures and the coin template.
void RegisterLuckTemplates();

}  // namespace df
