#pragma once
// The shop scene's handbook of collected items: three tabs (FLAVOR, SHAPE, MOULD) whose grids show every
// owned item as a tile, then empty tiles to the end of the row; on the MOULD tab the owned pots are
// buttons, and the pot tapped is the one the next level uses, marked "USING". Nothing is bought here.

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace df {

struct UnlockGoods;

class ShopCanvas : public Component {
  public:
    static inline const std::string kTile = "ShopPrefab/SpriteBG";
    static inline const std::string kItemTile = "ShopPrefab/handbook_bg";
    static inline const std::string kPotTile = "ShopPrefab/bg_2_nor";
    static inline const std::string kPotInUseTile = "ShopPrefab/bg_2_selection";
    static inline const std::string kEmptyPotTile = "ShopPrefab/bg_2_locking";
    static constexpr int kGrids = 8;
    // The grids by page: FLAVOR 0-2, SHAPE 3-4, MOULD 5-7 (the pots of the three lines).
    static constexpr const char* kGridPaths[kGrids] = {
        "Mask/Box/PopsiclePanel/PopsiclePack", "Mask/Box/TaiyakiOutPanel/Pack", "Mask/Box/TaiyakiInPanel/Pack",
        "Mask/Box/PopsiclePanel/Pack",         "Mask/Box/TaiyakiPanel/Pack",    "Mask/Box/PopsiclePanel/Pack",
        "Mask/Box/TaiyakiPanel/Pack",          "Mask/Box/CyclonePanel/Pack"};

    // --- Set by the scene ---
    Handle<Button> tasteButton, ShapeButton, MouldButton;  // each has two children: the two looks
    Handle<GameObject> tastePanel, shapePanel, mouldPanel;
    Handle<Button> returnButton;
    Handle<Text> SelectedPopsicle, SelectedTaiyakis, SelectedCyclone;  // the "USING" labels
    Handle<Text> T_PopsicleText, T_TaiyakiOutText, T_TaiyakiInText, S_PopsicleText, S_TaiyakiText,
        M_PopsicleText, M_TaiyakiText, M_CycloneText;

    // --- Set at run time ---
    int panel = 0;  // the tab shown: 0 FLAVOR, 1 SHAPE, 2 MOULD
    Handle<Text> panelText;
    std::string spriteBGObj;  // the tile template
    std::array<Handle<GameObject>, kGrids> pack;
    Vec2 selectedPosition{95.0f, -200.0f};  // where a "USING" label sits in its tile, from its top left

    void Awake() override;
    // Builds the grids from the owned flags.
    void Start() override;

    void ShowPanel(int num);
    void ChangeButtonShow(int panel);
    void ChangePanelShow(int panel);
    // A new tile from the template in the grid.
    GameObject* GetGoodsPack(Transform& parent);
    // Makes the tapped pot the one in use for its line.
    void Pot(Transform& pot);
    void SetTextLanguage();
    // Back to the level scene.
    void ChangeScene();

    // The grid of an item kind, or -1 for a kind the shop does not show.
    static int GridOf(const std::string& type);
    // Grids 0-4 hold four tiles a row, the pot grids three.
    static int PerRow(int grid) { return grid < 5 ? 4 : 3; }
    // The height a grid and its section take for a number of tiles.
    static float GridHeight(int grid, int tiles);

  private:
    Handle<GameObject> PageOf(int grid) const;
    Handle<Text> LabelOf(int grid) const;
    void PlaceLabel(Text& label, Transform& tile);
    void SetTileSprite(GameObject& tile, const std::string& sprite);
    bool InUse(const UnlockGoods& pot) const;
};

}  // namespace df
