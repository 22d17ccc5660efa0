/*
 * Builds the handbook from the unlock table once, in Start, and afterwards only reacts to taps. A
 * grid index from 0 to 7 ties everything together: GridOf derives it from the item's kind, and the
 * page, the path, the row length, the height and the "USING" label all follow from it. Start
 * places the owned tiles first, then pads the rows, then sizes the boxes, and each of these steps
 * counts on the one before. Tapping a tab goes through ShowPanel, which swaps the look of the
 * buttons and the visible page. Tapping a pot goes through Pot, which repaints the grid and writes
 * the choice to the store, where InUse finds it the next time the scene is built.
 */
#include "game/ui/ShopCanvas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/Resources.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/G.h"
#include "game/data/GameData.h"
#include "game/data/L.h"
#include "game/data/Scenes.h"
#include "game/services/AudioManager.h"
#include "game/services/SDKManager.h"
#include "game/ui/UnlockManage.h"

namespace df {

namespace {

constexpr float kGridWidth = 750.0f;
constexpr float kItemPictureSize = 118.0f;
constexpr float kPotPictureSize = 150.0f;

void Show(GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

// Sets the width to kGridWidth as well, whatever it was before. A null node or one without a
// RectTransform is skipped.
void SetHeight(GameObject* node, float height) {
    if (RectTransform* rect = node ? RectOf(*node) : nullptr) rect->SetSizeDelta({kGridWidth, height});
}

float Height(GameObject* node) {
    RectTransform* rect = node ? RectOf(*node) : nullptr;
    return rect ? rect->sizeDelta().y : 0.0f;
}

// The id a pot picture shows: the last character of its sprite's name (pot icons end with their id).
int PotIdOf(const Image& picture) {
    // Only one digit is read, so pot ids have to stay within 0 to 9. A name that does not end in a
    // digit gives -1, which Pot() rejects.
    const std::string& name = picture.spriteName();
    if (name.empty() || name.back() < '0' || name.back() > '9') return -1;
    return name.back() - '0';
}

}  // namespace

void ShopCanvas::Awake() {
    // The static initializer runs once per process, so coming back to the shop does not register
    // the names a second time.
    static const bool registered = [] {
        Methods::Register("ShowPanel", &ShopCanvas::ShowPanel);
        Methods::Register("ChangeScene", &ShopCanvas::ChangeScene);
        return true;
    }();
    (void)registered;
}

int ShopCanvas::GridOf(const std::string& type) {
    // The position in this list is the grid index, so its order must match kGridPaths, PageOf and
    // LabelOf. The pots have to stay last, since the code tests for them with i >= 5.
    static const char* kTypes[kGrids] = {"PopsicleTaste", "TaiyakiTasteOut", "TaiyakiTasteIn", "PopsicleModel",
                                         "TaiyakiModel",  "PopsiclePot",     "TaiyakiPot",     "CyclonePot"};
    for (int i = 0; i < kGrids; ++i)
        if (type == kTypes[i]) return i;
    return -1;
}

float ShopCanvas::GridHeight(int grid, int tiles) {
    // The division drops an unfinished row, so the count must already be padded to full rows.
    // Eight tiles in grid 0 make 2 rows and 2 x 170 + 80 = 420; six pots make 2 x 262 + 80 = 604.
    const int rows = tiles / PerRow(grid);
    return static_cast<float>(rows) * (grid < 5 ? 170.0f : 262.0f) + 80.0f;
}

Handle<GameObject> ShopCanvas::PageOf(int grid) const {
    return grid < 3 ? tastePanel : grid < 5 ? shapePanel : mouldPanel;
}

Handle<Text> ShopCanvas::LabelOf(int grid) const {
    return grid == 5 ? SelectedPopsicle : grid == 6 ? SelectedTaiyakis : grid == 7 ? SelectedCyclone : Handle<Text>();
}

void ShopCanvas::Start() {
    selectedPosition = {95.0f, -200.0f};
    Handle<ShopCanvas> self(this);
    const Handle<Button> tabs[] = {tasteButton, ShapeButton, MouldButton};
    for (int i = 0; i < 3; ++i) {
        if (Button* tab = tabs[i].get()) {
            // The listener keeps a handle instead of a plain this and tests it at every tap, so a
            // tap after the shop is gone does nothing.
            tab->onClick.AddListener([self, i] {
                if (ShopCanvas* shop = self.get()) shop->ShowPanel(i);
            });
        }
    }
    panel = 0;
    Transform* title = transform().Find("SafeArea/shor_top_bg/PanelText");
    panelText = title ? title->gameObject()->GetComponent<Text>() : nullptr;
    if (!panelText) Log::Warning("ShopCanvas: no page title at SafeArea/shor_top_bg/PanelText");
    // Must follow the two assignments above: the title's key is picked by panel and its text is
    // written through panelText.
    SetTextLanguage();

    spriteBGObj = kTile;
    for (int i = 0; i < kGrids; ++i) {
        GameObject* page = PageOf(i).get();
        // Some paths occur twice in kGridPaths, for example for grids 3 and 5. They lead to
        // different grids because the search starts at each grid's own page.
        Transform* grid = page ? page->transform().Find(kGridPaths[i]) : nullptr;
        pack[i] = grid ? grid->gameObject() : nullptr;
        if (!grid) Log::Error("ShopCanvas: no grid ", kGridPaths[i], " on its page");
    }

    // A tile for every owned item, in table order.
    UnlockManage* manage = UnlockManage::_instance;
    if (!manage || !G::dc.gd) {
        Log::Error("ShopCanvas: no UnlockManage or no game data; the handbook stays empty");
    } else {
        for (auto& [id, goods] : G::dc.gd->unlockGoodsDict) {
            if (!goods->isUnlock) continue;
            const int i = GridOf(goods->type);
            GameObject* grid = i >= 0 ? pack[i].get() : nullptr;
            if (!grid) continue;  // gameplay and unknown kinds have no tile
            SpritePtr picture = manage->GetRelevantObjectIcon(goods)[1];
            std::string tileSprite = kItemTile;
            GameObject* tile = GetGoodsPack(grid->transform());
            // The template is the same for every item, so a failure here ends the whole loop
            // instead of logging once per item.
            if (!tile) break;
            const bool pot = i >= 5;
            // The picture is a second copy of the tile template, placed inside the tile. It goes
            // in before any label because Pot() looks for the button on the tile's first child.
            GameObject* item = Instantiate(spriteBGObj, &tile->transform());
            if (!item) break;
            if (pot) {
                const bool inUse = InUse(*goods);
                tileSprite = inUse ? kPotInUseTile : kPotTile;
                // The label is only attached here. Its new parent is the mark by which the later
                // pass over the pot grids knows that the pot in use has a tile.
                if (Text* label = LabelOf(i).get(); label && inUse) label->transform().SetParent(&tile->transform(), false);
            }
            if (auto* image = item->GetComponent<Image>()) image->sprite = picture;
            const float size = pot ? kPotPictureSize : kItemPictureSize;
            if (RectTransform* rect = RectOf(*item)) {
                rect->SetSizeDelta({size, size});
                rect->SetAnchoredPosition({0.0f, pot ? 22.0f : 0.0f});
            }
            if (pot) {
                // Named after the pot, so a script taps the pot it means.
                if (picture) item->SetName(picture->name);
                Button* button = item->AddComponent<Button>();
                Transform* itemTransform = &item->transform();
                button->onClick.AddListener([self, itemTransform] {
                    if (ShopCanvas* shop = self.get()) shop->Pot(*itemTransform);
                });
                if (auto* image = item->GetComponent<Image>()) image->raycastTarget = true;
            }
            SetTileSprite(*tile, tileSprite);
        }
    }

    // Empty tiles to the end of each row, then every grid, section and page box sized to its rows.
    for (int i = 0; i < kGrids; ++i) {
        GameObject* grid = pack[i].get();
        if (!grid) continue;
        // Five flavours in rows of four get three empty tiles. A grid without tiles passes the
        // test at once, stays empty and takes a height of 80.
        while (grid->transform().childCount() % PerRow(i) != 0) {
            GameObject* empty = GetGoodsPack(grid->transform());
            // Without a new child the count would not change and the loop would not end.
            if (!empty) break;
            if (i >= 5) SetTileSprite(*empty, kEmptyPotTile);
        }
        const float height = GridHeight(i, grid->transform().childCount());
        SetHeight(grid, height);
        Transform* section = grid->transform().parent();
        SetHeight(section ? section->gameObject() : nullptr, height);
        Transform* box = section ? section->parent() : nullptr;
        // Grids on one page share a box, so its height is built up section by section on top of
        // what the scene gave it. Sections of 420, 250 and 250 add 480 + 310 + 310 = 1100. Running
        // this pass twice would add it all again.
        if (box) SetHeight(box->gameObject(), Height(box->gameObject()) + height + 60.0f);
    }
    // A line whose pot in use has no tile (none owned) shows no label.
    for (int i = 5; i < kGrids; ++i) {
        Text* label = LabelOf(i).get();
        if (!label) continue;
        Transform* tile = label->transform().parent();
        // True only when the label hangs two levels below its own pot grid, that is, when the tile
        // loop moved it there.
        const bool inTile = tile && pack[i] && tile->parent() == &pack[i]->transform();
        if (inTile)
            PlaceLabel(*label, *tile);
        else
            label->gameObject()->SetActive(false);
    }
    // Hidden only after the grids are built. The FLAVOR page is left in the state the scene gave
    // it.
    Show(shapePanel.get(), false);
    Show(mouldPanel.get(), false);
}

bool ShopCanvas::InUse(const UnlockGoods& pot) const {
    auto& store = Store::Get();
    if (pot.type == "PopsiclePot") return store.GetInt(G::POPSICLE_POT, 0) == pot.typeId;
    if (pot.type == "CyclonePot") return store.GetInt(G::CYCLONE_POT, 0) == pot.typeId;
    if (pot.type == "TaiyakiPot") {
        // This line is stored as text that begins with the id, as Pot() writes it: "2_kaoguo"
        // matches typeId 2. The other two lines store plain integers. With nothing stored yet, all
        // three compare against id 0.
        const std::string taiyaki = store.GetString(G::TAIYAKI_POT, "0");
        return !taiyaki.empty() && taiyaki[0] - '0' == pot.typeId;
    }
    return false;
}

GameObject* ShopCanvas::GetGoodsPack(Transform& parent) {
    // Falls back to kTile while spriteBGObj is still empty, that is, before Start has set it.
    GameObject* tile = Instantiate(spriteBGObj.empty() ? kTile : spriteBGObj, &parent);
    if (!tile) Log::Error("ShopCanvas: no tile template ", spriteBGObj);
    return tile;
}

void ShopCanvas::SetTileSprite(GameObject& tile, const std::string& sprite) {
    auto* image = tile.GetComponent<Image>();
    if (!image) return;
    // The tile keeps its present sprite when the new one cannot be loaded.
    if (SpritePtr s = Resources::Load<Sprite>(sprite))
        image->sprite = s;
    else
        Log::Warning("ShopCanvas: no sprite ", sprite);
}

void ShopCanvas::PlaceLabel(Text& label, Transform& tile) {
    label.transform().SetParent(&tile, false);
    label.gameObject()->SetActive(true);
    if (RectTransform* rect = RectOf(*label.gameObject())) {
        // selectedPosition counts from the tile's top left corner.
        rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        rect->SetAnchoredPosition(selectedPosition);
    }
    // Last among the siblings, the label is drawn over the picture and the picture stays the
    // tile's first child, as Pot() expects.
    label.transform().SetAsLastSibling();
}

// --- Tabs ---

void ShopCanvas::ShowPanel(int num) {
    // Swaps the old tab back to plain and then the new one to selected. Tapping the open tab swaps
    // it twice, which leaves it as it was. A num outside 0 to 2 leaves no tab selected and the
    // page unchanged.
    ChangeButtonShow(panel);
    panel = num;
    ChangeButtonShow(panel);
    static const char* kTitles[] = {"FLAVOR", "SHAPE", "MOULD"};
    if (num < 0 || num > 2) return;
    ChangePanelShow(num);
    if (Text* title = panelText.get()) title->text = L::_(kTitles[num]);
}

void ShopCanvas::ChangeButtonShow(int p) {
    const Handle<Button> tabs[] = {tasteButton, ShapeButton, MouldButton};
    if (p < 0 || p > 2 || !tabs[p]) return;
    Transform& tab = tabs[p]->transform();
    // The second child is drawn over the first: swapping them swaps the selected and the plain look.
    if (tab.childCount() >= 2) tab.GetChild(0)->SetSiblingIndex(1);
}

void ShopCanvas::ChangePanelShow(int p) {
    Show(tastePanel.get(), p == 0);
    Show(shapePanel.get(), p == 1);
    Show(mouldPanel.get(), p == 2);
}

// --- Pots ---

void ShopCanvas::Pot(Transform& pot) {
    Transform* tile = pot.parent();
    Transform* grid = tile ? tile->parent() : nullptr;
    const Image* picture = pot.gameObject()->GetComponent<Image>();
    const int id = picture ? PotIdOf(*picture) : -1;
    int index = -1;
    // The tapped line is found by comparing the grid's transform with the three pot grids. A match
    // also proves that grid is not null, which the loop over its children relies on.
    for (int i = 5; i < kGrids; ++i)
        if (pack[i] && grid == &pack[i]->transform()) index = i;
    if (!tile || index < 0 || id < 0) {
        Log::Warning("ShopCanvas: a pot button outside the pot grids, or a pot picture without an id");
        return;
    }
    if (AudioManager* audio = AudioManager::instance.get()) audio->ButtonClickAudio();
    for (Transform* other : grid->children()) {
        // Padding tiles have no button on a first child, so they are passed over and keep their
        // locked look.
        if (other->childCount() > 0 && other->GetChild(0)->gameObject()->GetComponent<Button>())
            SetTileSprite(*other->gameObject(), kPotTile);
    }
    SetTileSprite(*tile->gameObject(), kPotInUseTile);
    auto& store = Store::Get();
    if (index == 5) store.SetInt(G::POPSICLE_POT, id);
    // InUse reads the first character back as the id, so the number has to come first.
    if (index == 6) store.SetString(G::TAIYAKI_POT, std::to_string(id) + "_kaoguo");
    if (index == 7) store.SetInt(G::CYCLONE_POT, id);
    if (Text* label = LabelOf(index).get()) PlaceLabel(*label, *tile);
}

// --- Language and return ---

void ShopCanvas::SetTextLanguage() {
    const std::string font = "Font/" + L::_("FONT");
    static const char* kTitles[] = {"FLAVOR", "SHAPE", "MOULD"};
    const std::pair<Handle<Text>, const char*> texts[] = {
        {panelText, kTitles[std::clamp(panel, 0, 2)]},
        {SelectedPopsicle, "USING"},
        {SelectedTaiyakis, "USING"},
        {SelectedCyclone, "USING"},
        {T_PopsicleText, "POPSICLE"},
        {S_PopsicleText, "POPSICLE"},
        {M_PopsicleText, "POPSICLE"},
        {T_TaiyakiOutText, "TAIYAKI CRUST"},
        {T_TaiyakiInText, "TAIYAKI STUFFING"},
        {S_TaiyakiText, "TAIYAKI"},
        {M_TaiyakiText, "TAIYAKI"},
        {M_CycloneText, "CYCLONE"},
    };
    for (const auto& [handle, key] : texts) {
        if (Text* text = handle.get()) {
            text->font = font;
            text->text = L::_(key);
        }
    }
    // The tabs' captions, in both of their looks.
    const Handle<Button> tabs[] = {tasteButton, ShapeButton, MouldButton};
    for (int i = 0; i < 3; ++i) {
        if (!tabs[i]) continue;
        for (Text* caption : tabs[i]->gameObject()->GetComponentsInChildren<Text>(true)) {
            caption->font = font;
            caption->text = L::_(kTitles[i]);
        }
    }
}

void ShopCanvas::ChangeScene() {
    // The return does not wait for the ad or look at its result. With the master switch off, no ad
    // is asked for.
    if (SDKManager::IsMasterSwitchOn()) SDKManager::PlayInterstitialAd(SDKManager::PLACEMENT_SHOP_RETURN);
    if (AudioManager* audio = AudioManager::instance.get()) audio->ButtonClickAudio();
    // The level scene then skips the guest's long entrance.
    Store::Get().SetInt(G::GAME_RESET, 1);
    SceneManager::LoadScene(Scenes::INDEX_SCENE);
    Resources::UnloadUnusedAssets();
}

}  // namespace df
