// The shop scene: a warm backdrop, the top bar with the return button and the page title, the tab row
// under it (pulsing now and then to show it can be switched), and three scrolling pages. Each page's
// box stacks its sections top to bottom; each section has its heading over a grid of tiles.
// Portrait 750 x 1334, positions from the centre.

#include "content/shop/ShopScene.h"

#include <string>

#include "content/ui/PanelSprites.h"
#include "content/ui/SpritePainter.h"
#include "content/ui/ToastTemplate.h"
#include "content/ui/Widgets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/data/Scenes.h"
#include "game/ui/ButtonAnimationController.h"
#include "game/ui/ShopCanvas.h"
#include "game/ui/UnlockManage.h"

namespace df {

namespace {

using namespace ui;
using paint::Painter;
using paint::RegisterSprite;

// The vertical layout assumes a half height of 667. The bar is 170 high around 585, so it covers
// 500 to 670 and runs just past the top edge. The tab strip is 110 high around 445 and covers 390
// to 500, meeting the bar's lower edge. The pages start 5 below the strip, at 385. Move one of
// these and the others have to follow.
constexpr float kTopY = 585.0f;
constexpr float kTabsY = 445.0f;
constexpr float kPageTop = 385.0f;  // the pages fill the screen from here down
constexpr float kPageHeight = 667.0f + kPageTop;
// Also the size of the tile template, so a tile made from it fills one grid cell.
constexpr Vec2 kItemCell{150.0f, 150.0f};
constexpr Vec2 kPotCell{210.0f, 242.0f};
const Color kUsingInk{0.72f, 0.3f, 0.22f, 1.0f};  // a dark coral that reads on the pale tile

Color Rgb(float r, float g, float b, float a = 1.0f) { return Color(r, g, b, a); }

// --- Tile pictures (half the tile's size) ---

Painter Tile(const Color& fill, const Color& edge, float edgeWidth) {
    // The edge colour fills the whole picture and the fill is laid over it, inset by edgeWidth, so
    // only a rim of the edge stays visible. The picture is half size, so a width of 3 shows as 6
    // on a tile of 150.
    Painter p(75, 75);
    p.RoundBox(37.5f, 37.5f, 37.5f, 37.5f, 14, edge);
    p.RoundBox(37.5f, 37.5f, 37.5f - edgeWidth, 37.5f - edgeWidth, 12, fill);
    return p;
}

// An empty place of the handbook: a faint dashed frame.
Painter EmptyTile() {
    Painter p(75, 75);
    p.RoundBox(37.5f, 37.5f, 37.5f, 37.5f, 14, Rgb(0.91f, 0.87f, 0.82f));
    p.RoundBox(37.5f, 37.5f, 34.5f, 34.5f, 12, Rgb(0.97f, 0.94f, 0.9f));
    // Four marks centred at x 22, 32, 42 and 52, each 6 wide, which leaves gaps of 4.
    for (int k = 0; k < 4; ++k) p.RoundBox(22.0f + k * 10.0f, 37.5f, 3.0f, 3.0f, 1.5f, Rgb(0.85f, 0.8f, 0.74f));
    return p;
}

// Drawn at 105 x 121, half of kPotCell; change both together to keep the proportions. A locked pot
// gets a padlock, whose parts depend on their order: the body reaches from y 44 to 72 and covers
// the lower half of the ring centred at 72, leaving a shackle, and the keyhole goes on last.
Painter PotTile(const Color& fill, const Color& edge, float edgeWidth, bool locked) {
    Painter p(105, 121);
    p.RoundBox(52.5f, 60.5f, 52.5f, 60.5f, 18, edge);
    p.RoundBox(52.5f, 60.5f, 52.5f - edgeWidth, 60.5f - edgeWidth, 16, fill);
    if (locked) {
        const Color lock = Rgb(0.7f, 0.68f, 0.66f);
        p.Ring(52.5f, 72, 13, 5, lock);
        p.RoundBox(52.5f, 58, 18, 14, 4, lock);
        p.Circle(52.5f, 58, 4, Rgb(0.92f, 0.9f, 0.88f));
    }
    return p;
}

// The top bar: a ribbon over the page.
Painter TopBar() {
    // The ribbon is a flat box with a darker band over y 0 to 8. Both have a corner radius of 0,
    // so the bar meets the screen's sides squarely.
    Painter p(188, 48);
    p.RoundBox(94, 24, 94, 24, 0, Rgb(1.0f, 0.62f, 0.55f));
    p.RoundBox(94, 4, 94, 4, 0, Rgb(0.9f, 0.45f, 0.42f));
    return p;
}

// The tiles are registered under ShopCanvas's own constants, so the builder and the shop cannot
// drift apart on a name. The bar's name is a plain string that BuildShopScene repeats, so those
// two must be changed together.
void RegisterShopPictures() {
    RegisterSprite(ShopCanvas::kTile, EmptyTile());
    RegisterSprite(ShopCanvas::kItemTile, Tile(Rgb(1.0f, 0.99f, 0.96f), Rgb(0.98f, 0.78f, 0.55f), 3));
    RegisterSprite(ShopCanvas::kPotTile, PotTile(Rgb(0.93f, 0.96f, 1.0f), Rgb(0.7f, 0.82f, 0.96f), 4, false));
    RegisterSprite(ShopCanvas::kPotInUseTile, PotTile(Rgb(1.0f, 0.97f, 0.85f), kGold, 7, false));
    RegisterSprite(ShopCanvas::kEmptyPotTile, PotTile(Rgb(0.93f, 0.92f, 0.9f), Rgb(0.84f, 0.82f, 0.8f), 3, true));
    RegisterSprite("ShopPrefab/shor_top_bg", TopBar());
}

// --- The scene ---

struct Built {
    // Handed to MakePage, which hangs pages on root and writes headings into shop. Both must be
    // set before the first page is made.
    ShopCanvas* shop = nullptr;
    Transform* root = nullptr;
};

// Anchored to the top of its parent, so growing makes it longer downwards.
void TopAnchored(GameObject& node, float y, float height) {
    // The offset y counts from the parent's top edge and is negative going down. The width is
    // fixed at 750 for pages, boxes and grids alike.
    RectTransform* rect = RectOf(node);
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetSizeDelta({750.0f, height});
    rect->SetAnchoredPosition({0.0f, y});
}

// A tab: two looks, the second drawn over the first; the shop swaps them to select.
Button* MakeTab(const std::string& name, Transform& parent, float x, bool selected) {
    // The button's own colour is clear; what the player sees are the two child images, each with
    // its own label. The children are named after the tab plus "Plain" or "Selected".
    Button* tab = MakeButton(name, parent, {.pos = {x, kTabsY}, .size = {220.0f, 86.0f}, .color = kClear});
    auto look = [&](const std::string& id, const Color& fill, const Color& ink) {
        Image* image = MakeImage(name + id, tab->transform(),
                                 {.size = {220.0f, 86.0f}, .sprite = PanelSprites::kPill, .color = fill});
        MakeText(name + id + "Text", image->transform(), {.size = {210.0f, 80.0f}, .fontSize = 40, .color = ink});
    };
    // Creation order decides which look is on top. A selected tab makes "Selected" last so it
    // hides the plain one, and the other tabs do the reverse.
    if (selected) {
        look("Plain", kCream, kInk);
        look("Selected", kCoral, kWhite);
    } else {
        look("Selected", kCoral, kWhite);
        look("Plain", kCream, kInk);
    }
    return tab;
}

// One section of a page. The heading is a pointer to member, naming the ShopCanvas field that
// receives the heading's text object; pots picks the large cells in three columns over the small
// ones in four.
struct SectionDef {
    const char* name;
    const char* grid;
    Handle<Text> ShopCanvas::*heading;
    bool pots;
};

// Builds the nesting page, mask, box, sections, with a heading and a grid in each section. The
// grids are left empty here. The sections stack in the order of the list, since the column lays
// its children out in sibling order.
GameObject* MakePage(Built& b, const std::string& name, std::initializer_list<SectionDef> sections) {
    GameObject* page = MakeNode(name, *b.root, Vec2(0.0f), Vec2(0.0f));
    // 667 - 385 = 282 below the root's top edge, which is kPageTop measured from the top instead
    // of from the centre.
    TopAnchored(*page, -(667.0f - kPageTop), kPageHeight);
    GameObject* mask = MakeNode("Mask", page->transform(), Vec2(0.0f), Vec2(0.0f));
    Stretch(*mask);
    // The mask clips its children to the image on the same node, so the image has to be there even
    // though it is clear and showMaskGraphic keeps it from being drawn.
    AddImage(*mask, {}, kClear, true);
    mask->AddComponent<Mask>()->showMaskGraphic = false;
    GameObject* box = MakeNode("Box", mask->transform(), Vec2(0.0f), Vec2(0.0f));
    // With its pivot at the top, the box keeps its first section in place when its height changes.
    TopAnchored(*box, 0.0f, 20.0f);
    auto* column = box->AddComponent<VerticalLayoutGroup>();
    column->spacing = 60.0f;
    column->padding.top = 20;
    column->childAlignment = TextAnchor::UpperCenter;
    auto* scroll = mask->AddComponent<ScrollRect>();
    // The mask's node is the window and the box is what moves behind it, up and down only.
    scroll->content = RectOf(*box);
    scroll->horizontal = false;
    for (const SectionDef& s : sections) {
        GameObject* section = MakeNode(s.name, box->transform(), Vec2(0.0f), {750.0f, 80.0f});
        Text* heading = MakeText(std::string(s.name) + "Heading", section->transform(),
                                 {.size = {560.0f, 60.0f}, .fontSize = 40, .color = kInk});
        // The heading hangs 6 below the section's top and is 60 high, so it ends at 66. The grid
        // starts at that same top edge, and its top padding of 74 puts the first row 8 below the
        // heading. A taller heading needs more padding.
        RectTransform* h = RectOf(*heading->gameObject());
        h->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        h->SetPivot({0.5f, 1.0f});
        h->SetAnchoredPosition({0.0f, -6.0f});
        // Writes through the pointer to member; for the first taste section this sets
        // shop->T_PopsicleText.
        b.shop->*s.heading = heading;
        GameObject* grid = MakeNode(s.grid, section->transform(), Vec2(0.0f), {750.0f, 80.0f});
        TopAnchored(*grid, 0.0f, 80.0f);
        auto* layout = grid->AddComponent<GridLayoutGroup>();
        layout->cellSize = s.pots ? kPotCell : kItemCell;
        // The vertical gap is written as row pitch less cell height: 262 - 242 and 170 - 150 both
        // give 20. Changing a cell's height therefore keeps the pitch and alters the gap.
        layout->spacing = s.pots ? Vec2(20.0f, 262.0f - kPotCell.y) : Vec2(20.0f, 170.0f - kItemCell.y);
        layout->padding.top = 74;
        layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        // Both kinds fit the width of 750: three pots take 3 x 210 + 2 x 20 = 670, four items 4 x
        // 150 + 3 x 20 = 660.
        layout->constraintCount = s.pots ? 3 : 4;
        layout->childAlignment = TextAnchor::UpperCenter;
    }
    return page;
}

// Turns a member pointer into a plain function taking the canvas, so that checks on members of
// different types can share one table.
template <auto Member>
bool Has(const ShopCanvas& c) {
    return Filled<ShopCanvas, Member>(c);
}

// Each row pairs a written name with its check, and BuildShopScene fills every member listed. The
// names are plain strings, so renaming a member means editing its text too, and a new reference
// needs a row of its own to be covered.
const ScreenReference<ShopCanvas> kShopSceneReferences[] = {
    {"ShopCanvas.tasteButton", Has<&ShopCanvas::tasteButton>},
    {"ShopCanvas.ShapeButton", Has<&ShopCanvas::ShapeButton>},
    {"ShopCanvas.MouldButton", Has<&ShopCanvas::MouldButton>},
    {"ShopCanvas.tastePanel", Has<&ShopCanvas::tastePanel>},
    {"ShopCanvas.shapePanel", Has<&ShopCanvas::shapePanel>},
    {"ShopCanvas.mouldPanel", Has<&ShopCanvas::mouldPanel>},
    {"ShopCanvas.returnButton", Has<&ShopCanvas::returnButton>},
    {"ShopCanvas.SelectedPopsicle", Has<&ShopCanvas::SelectedPopsicle>},
    {"ShopCanvas.SelectedTaiyakis", Has<&ShopCanvas::SelectedTaiyakis>},
    {"ShopCanvas.SelectedCyclone", Has<&ShopCanvas::SelectedCyclone>},
    {"ShopCanvas.T_PopsicleText", Has<&ShopCanvas::T_PopsicleText>},
    {"ShopCanvas.T_TaiyakiOutText", Has<&ShopCanvas::T_TaiyakiOutText>},
    {"ShopCanvas.T_TaiyakiInText", Has<&ShopCanvas::T_TaiyakiInText>},
    {"ShopCanvas.S_PopsicleText", Has<&ShopCanvas::S_PopsicleText>},
    {"ShopCanvas.S_TaiyakiText", Has<&ShopCanvas::S_TaiyakiText>},
    {"ShopCanvas.M_PopsicleText", Has<&ShopCanvas::M_PopsicleText>},
    {"ShopCanvas.M_TaiyakiText", Has<&ShopCanvas::M_TaiyakiText>},
    {"ShopCanvas.M_CycloneText", Has<&ShopCanvas::M_CycloneText>},
};

}  // namespace

// The span points at a static table, so callers may keep it.
std::span<const ScreenReference<ShopCanvas>> ShopSceneReferences() {
    return kShopSceneReferences;
}

// Creation order is drawing order among siblings: the background comes first, then the pages, then
// the safe area with the bar and tabs, which must stay on top because page content scrolls beneath
// them.
void BuildShopScene() {
    GameObject::Create("UnlockManage")->AddComponent<UnlockManage>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    EventSystem::Ensure();

    GameObject* root = CreateUIObject("ShopCanvas", &canvas->transform());
    Stretch(*root);
    Built b;
    b.root = &root->transform();
    b.shop = root->AddComponent<ShopCanvas>();
    ShopCanvas& shop = *b.shop;
    Stretch(*MakeImage("shopBg", *b.root, {.color = Rgb(1.0f, 0.93f, 0.86f)})->gameObject());

    // Most grids share the name "Pack", so a grid can only be told apart by its section and page.
    // Each page returned here is kept on the shop as the panel belonging to one tab.
    shop.tastePanel = MakePage(b, "tastePanel",
                               {{"PopsiclePanel", "PopsiclePack", &ShopCanvas::T_PopsicleText, false},
                                {"TaiyakiOutPanel", "Pack", &ShopCanvas::T_TaiyakiOutText, false},
                                {"TaiyakiInPanel", "Pack", &ShopCanvas::T_TaiyakiInText, false}});
    shop.shapePanel = MakePage(b, "shapePanel",
                               {{"PopsiclePanel", "Pack", &ShopCanvas::S_PopsicleText, false},
                                {"TaiyakiPanel", "Pack", &ShopCanvas::S_TaiyakiText, false}});
    shop.mouldPanel = MakePage(b, "mouldPanel",
                               {{"PopsiclePanel", "Pack", &ShopCanvas::M_PopsicleText, true},
                                {"TaiyakiPanel", "Pack", &ShopCanvas::M_TaiyakiText, true},
                                {"CyclonePanel", "Pack", &ShopCanvas::M_CycloneText, true}});
    // The "USING" labels wait on their page until the shop moves them into the tile of the pot in use.
    Transform& moulds = shop.mouldPanel->transform();
    // At 170 wide the label fits inside a pot tile of 210.
    shop.SelectedPopsicle = MakeText("SelectedPopsicle", moulds, {.size = {170.0f, 46.0f}, .fontSize = 30, .color = kUsingInk});
    shop.SelectedTaiyakis = MakeText("SelectedTaiyakis", moulds, {.size = {170.0f, 46.0f}, .fontSize = 30, .color = kUsingInk});
    shop.SelectedCyclone = MakeText("SelectedCyclone", moulds, {.size = {170.0f, 46.0f}, .fontSize = 30, .color = kUsingInk});

    // Over the pages: the top bar, the way back and the tabs.
    GameObject* safe = MakeNode("SafeArea", *b.root, Vec2(0.0f), Vec2(0.0f));
    Stretch(*safe);
    GameObject* bar = MakeImage("shor_top_bg", safe->transform(),
                                {.pos = {0.0f, kTopY}, .size = {750.0f, 170.0f}, .sprite = "ShopPrefab/shor_top_bg"})
                          ->gameObject();
    MakeText("PanelText", bar->transform(), {.pos = {0.0f, 6.0f}, .size = {460.0f, 90.0f}, .fontSize = 58, .color = kWhite});
    Button* back = MakeIconButton("returnButton", safe->transform(),
                                  {.pos = {-310.0f, kTopY + 6.0f}, .icon = PanelSprites::kArrow, .color = kCoral});
    // Child 0 has to be the icon. Turning it alone swings the arrow a quarter turn clockwise and
    // leaves the button's own rect upright.
    back->transform().GetChild(0)->SetLocalEulerAngles(Vec3(0, 0, -90));
    // The method is bound by its name in a string, so renaming ChangeScene on the shop must be
    // matched here; the compiler will not notice.
    back->onClick.AddPersistentCall(b.shop, "ChangeScene");
    shop.returnButton = back;
    // Only a backing strip. The tabs are siblings made after it, so they draw over it; 220 wide at
    // steps of 240, they stand 20 apart.
    MakeImage("Tabs", safe->transform(), {.pos = {0.0f, kTabsY}, .size = {750.0f, 110.0f}, .color = Rgb(1.0f, 0.88f, 0.8f)});
    shop.tasteButton = MakeTab("tasteButton", safe->transform(), -240.0f, true);
    shop.ShapeButton = MakeTab("ShapeButton", safe->transform(), 0.0f, false);
    shop.MouldButton = MakeTab("MouldButton", safe->transform(), 240.0f, false);
    // The tabs pulse one after the other every few seconds: the other pages are there to be seen.
    auto* pulse = safe->AddComponent<ButtonAnimationController>();
    // The list runs left to right, the same order as the tabs on screen.
    pulse->subTransform = {shop.tasteButton->gameObject(), shop.ShapeButton->gameObject(),
                           shop.MouldButton->gameObject()};

    // Hung on the canvas after the shop's root, so a toast appears over the whole shop.
    BuildToast(canvas->transform());
}

void RegisterShopScene(Engine& engine) {
    // Only the function is handed over; no object is created at this point.
    engine.RegisterScene(Scenes::SHOP_SCENE, BuildShopScene);
}

void RegisterShopTemplates() {
    RegisterShopPictures();
    // The template and the picture share the name kTile but are separate registrations, one an
    // object and one a sprite. The picture is registered first, so it exists by the time a tile is
    // made.
    Resources::RegisterTemplate(ShopCanvas::kTile, [] {
        GameObject* tile = CreateUIObject("SpriteBG", nullptr, kItemCell);
        Image* image = AddImage(*tile, ShopCanvas::kTile);
        // Lets touches pass through the tile to whatever lies beneath it.
        image->raycastTarget = false;
        return tile;
    });
}

}  // namespace df
