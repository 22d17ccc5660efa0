#pragma once
// The shop scene "ShopScene", built in code: the handbook's top bar with the page title and the way
// back, the three tabs, and a scrolling page per tab with its sections and grids; the tile template
// "ShopPrefab/SpriteBG" and the tile pictures.

#include <span>

#include "content/ui/ScreenReferences.h"

namespace df {

class Engine;
class ShopCanvas;

void RegisterShopScene(Engine& engine);
void BuildShopScene();
void RegisterShopTemplates();
// What the builder fills on the ShopCanvas.
std::span<const ScreenReference<ShopCanvas>> ShopSceneReferences();

}  // namespace df
