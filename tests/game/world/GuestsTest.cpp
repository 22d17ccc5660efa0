/*
 * Checks how a customer is chosen, drawn, walked in and fed. The choice cases call ChooseGuest on
 * a fresh in-memory store without a scene, and the atlas, hair and emoji cases inspect what
 * GuestTemplates builds. The scene cases wire up a spawner, bubble and emoji box by hand, fill in
 * the level, call CreateGuest and step the engine. The level, the retry flag and extra sprites
 * must be set before CreateGuest, which reads them. The store links one visit to the next: the
 * guest id saved there decides who returns on a retry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "content/world/GuestTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/G.h"
#include "game/world/Emoji.h"
#include "game/world/Guest.h"
#include "game/world/Guests.h"

namespace df {
namespace {

// Compares each axis on its own with an absolute tolerance. A failure is reported at these lines,
// not at the caller's, so loops that use it should add a SCOPED_TRACE.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// --- The choice of the customer, without a scene ---

class GuestChoiceTest : public ::testing::Test {
  protected:
    // A new empty store for each test, so no guest id or retry flag carries over from the one
    // before.
    void SetUp() override { Store::Install(std::make_unique<MemoryStore>()); }
    KeyValueStore& store() { return Store::Get(); }
};

// One row of the choice table: the level's data, what the store holds beforehand, and the template
// path that must come out.
struct ChoiceCase {
    const char* what;
    int gameLevel;
    int ordinaryCount;
    // 0 means an ordinary guest; another value names the VIP template and also makes the choice
    // set the special-level flag.
    int npcId;
    bool isRewardLevel;
    int rewardNpcName;
    bool reset;
    int storedGuestId;  // -1: none stored
    std::string path;
};

// Ordinary guests go round by (level - 1) mod count: with five templates level 6 gives 0 and level
// 7 gives 1. A retry takes the stored id instead, capped at the last template, so 9 becomes 4. VIP
// retries also prefer the stored id and fall back to Guest1, even for npcId 2. A reward level
// overrides both. With no templates counted the result is Guest0, so the count must not be used as
// a divisor then.
TEST_F(GuestChoiceTest, PicksTheTemplateOfTheLevel) {
    const ChoiceCase cases[] = {
        {"first level", 1, 5, 0, false, 0, false, -1, "GuestPrefab/Guest0"},
        {"level 6 comes round again", 6, 5, 0, false, 0, false, -1, "GuestPrefab/Guest0"},
        {"level 7", 7, 5, 0, false, 0, false, -1, "GuestPrefab/Guest1"},
        {"a stored id is ignored without a retry", 3, 5, 0, false, 0, false, 4, "GuestPrefab/Guest2"},
        {"retry keeps the guest", 9, 5, 0, false, 0, true, 3, "GuestPrefab/Guest3"},
        {"retry caps a stale id", 9, 5, 0, false, 0, true, 9, "GuestPrefab/Guest4"},
        {"retry with nothing stored", 9, 5, 0, false, 0, true, -1, "GuestPrefab/Guest0"},
        {"VIP level", 4, 5, 2, false, 0, false, -1, "GuestPrefab/RewardGuest/Guest2"},
        {"VIP retry with nothing stored", 4, 5, 2, false, 0, true, -1, "GuestPrefab/RewardGuest/Guest1"},
        {"VIP retry with a stored id", 4, 5, 1, false, 0, true, 2, "GuestPrefab/RewardGuest/Guest2"},
        {"reward level", 14, 5, 0, true, 2, false, -1, "GuestPrefab/RewardGuest/Guest2"},
        {"reward level beats VIP", 14, 5, 1, true, 2, true, 1, "GuestPrefab/RewardGuest/Guest2"},
        {"no ordinary templates listed", 3, 0, 0, false, 0, false, -1, "GuestPrefab/Guest0"},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The choice writes to the store, so each row gets its own; otherwise a flag set by one
        // row would change the next.
        Store::Install(std::make_unique<MemoryStore>());
        if (c.reset) store().SetInt(G::GAME_RESET, 1);
        if (c.storedGuestId >= 0) store().SetInt(G::GAME_GUEST_ID, c.storedGuestId);
        GuestLevel level;
        level.gameLevel = c.gameLevel;
        level.ordinaryGuestCount = c.ordinaryCount;
        level.npcId = c.npcId;
        level.isRewardLevel = c.isRewardLevel;
        level.rewardNpcName = c.rewardNpcName;
        const GuestChoice choice = Guests::ChooseGuest(level, store());
        EXPECT_EQ(choice.path, c.path);
        EXPECT_EQ(choice.isReset, c.reset);
        // The flag follows npcId alone: the row where the reward level wins over a VIP still
        // expects 1, because its npcId is 1.
        EXPECT_EQ(store().GetInt(G::SPECIAL_NPC_LEVEL, 0), c.npcId != 0 ? 1 : 0);
    }
}

TEST(GuestBubbleTest, TaiyakiHasItsOwnPictureFolder) {
    EXPECT_EQ(Guests::BubbleSpritePath(TargetFood::SnapperBake, "Fish3"),
              "SpritePrefab/TargetSnapperBake/Fish3");
    // The other three foods share one folder, so their icon names must not clash with each other.
    for (TargetFood food : {TargetFood::Popsicle, TargetFood::McFlurry, TargetFood::ConeIceCream})
        EXPECT_EQ(Guests::BubbleSpritePath(food, "Cup1"), "SpritePrefab/TargetPopsicle/Cup1");
}

// --- The face atlas ---

TEST(GuestFaceAtlasTest, EachOffsetShowsItsOwnPaintedFace) {
    auto atlas = GuestTemplates::MakeFaceAtlas(0);
    const Expression faces[] = {Expression::Sad, Expression::Idle, Expression::Happy, Expression::Wink};
    // Cuts out the texels that a face offset brings into view, going through the same FaceOffset
    // the guest uses. Comparing these cells ties the painted layout to the offsets, so moving a
    // face in only one of the two fails here.
    auto cellOf = [&](Expression e) {
        Vec2 offset;
        EXPECT_TRUE(Guest::FaceOffset(e, offset));
        // The texel a repeating texture shows at the cell's corner, tiled by half.
        const int x0 = static_cast<int>(std::fmod(offset.x, 1.0f) * static_cast<float>(atlas->width()));
        // The remainder stands in for texture wrapping. Wink has the offset (0.5, 1), so its y of
        // 1 wraps to 0 and the cell is read from row 0, not from beyond the texture.
        const int y0 = static_cast<int>(std::fmod(offset.y, 1.0f) * static_cast<float>(atlas->height()));
        std::vector<Color32> cell;
        for (int y = 0; y < GuestTemplates::kCell; ++y)
            for (int x = 0; x < GuestTemplates::kCell; ++x) cell.push_back(atlas->GetPixel32(x0 + x, y0 + y));
        return cell;
    };
    for (Expression a : faces) {
        const auto cell = cellOf(a);
        // The cell's first texel is taken as bare skin, so a face must leave that corner
        // unpainted; one texel of another colour is enough to count as a drawn face.
        const Color32 skin = cell.front();
        EXPECT_TRUE(std::any_of(cell.begin(), cell.end(), [&](Color32 c) { return !(c == skin); }))
            << "face " << static_cast<int>(a) << " is blank";
        for (Expression b : faces) {
            if (a == b) continue;
            EXPECT_NE(cell, cellOf(b)) << static_cast<int>(a) << " vs " << static_cast<int>(b);
        }
    }
}

// The lowest ink of the mouth in a column of a face cell, in pixels from the cell's bottom; -1 if none.
int MouthBottom(const Texture2D& tex, int x0, int y0, float u) {
    // u is a fraction of the cell's width. The scan goes upwards and stops below 45 % of the
    // height, which keeps darker features higher on the face from being taken for the mouth; ink
    // means a red value under 0.3.
    const int x = x0 + static_cast<int>(u * GuestTemplates::kCell);
    for (int y = 0; y < GuestTemplates::kCell * 45 / 100; ++y)
        if (tex.GetPixel(x, y0 + y).r < 0.3f) return y;
    return -1;
}

// The resting guest smiles gently and every guest face has rosy cheeks; the reaction box's Idle emoji
// keeps its level mouth.
TEST(GuestFaceAtlasTest, TheGuestRestsWithAGentleSmileAndRosyCheeks) {
    auto atlas = GuestTemplates::MakeFaceAtlas(4);  // the darkest skin: cheeks must still show
    for (Expression e : {Expression::Sad, Expression::Idle, Expression::Happy, Expression::Wink}) {
        int x0 = 0, y0 = 0;
        GuestTemplates::CellOrigin(e, x0, y0);
        // Bare skin is sampled two texels in from the cell's corner, as the reference for the
        // cheeks.
        const Color skin = atlas->GetPixel(x0 + 2, y0 + 2);
        for (float u : {0.2f, 0.8f}) {
            const Color cheek = atlas->GetPixel(x0 + static_cast<int>(u * GuestTemplates::kCell),
                                                y0 + static_cast<int>(0.42f * GuestTemplates::kCell));
            // Redness is red minus green, measured against the same face's skin, so one threshold
            // of 0.1 works for light and dark skins alike.
            EXPECT_GT(cheek.r - cheek.g, skin.r - skin.g + 0.1f)
                << "no rosy cheek on face " << static_cast<int>(e);
        }
    }
    int x0 = 0, y0 = 0;
    GuestTemplates::CellOrigin(Expression::Idle, x0, y0);
    const int middle = MouthBottom(*atlas, x0, y0, 0.5f), corner = MouthBottom(*atlas, x0, y0, 0.36f);
    // MouthBottom gives -1 when it finds no ink, and -1 would pass the comparison below as a very
    // low mouth, so both columns must have ink first.
    ASSERT_GE(middle, 0);
    ASSERT_GE(corner, 0);
    EXPECT_LT(middle, corner) << "the resting mouth curves up at its corners";
    GuestTemplates::CellOrigin(Expression::Happy, x0, y0);
    EXPECT_LT(MouthBottom(*atlas, x0, y0, 0.5f), middle) << "Happy smiles wider than the resting face";

    const auto emojis = GuestTemplates::MakeEmojiSprites();
    // The sprites are indexed by the value of Expression, so the order of the list has to follow
    // the enum. Here each face fills a texture of its own, hence the origin 0, 0.
    const Texture2D& idle = *emojis[static_cast<std::size_t>(Expression::Idle)]->texture;
    EXPECT_EQ(MouthBottom(idle, 0, 0, 0.5f), MouthBottom(idle, 0, 0, 0.36f)) << "the Idle emoji stays level";
}

// Guests vary by template: the first five levels meet every hair style, and no two templates share
// both style and colour.
TEST(GuestHairTest, EveryStyleShowsAndNoTwoGuestsLookAlike) {
    std::vector<guest::Hair> looks;
    std::set<int> firstFive;
    for (int n = 0; n < GuestTemplates::kOrdinaryCount; ++n) {
        // Ordinary templates count from 0 and the VIPs below from 1. In a failure message VIP n
        // therefore has the index kOrdinaryCount + n - 1.
        looks.push_back(GuestTemplates::HairOf(n, false));
        if (n < 5) firstFive.insert(static_cast<int>(looks.back().style));
    }
    for (int n = 1; n <= GuestTemplates::kVipCount; ++n) looks.push_back(GuestTemplates::HairOf(n, true));
    // A set drops repeated styles, so its size equals the number of styles only if the first five
    // guests cover them all.
    EXPECT_EQ(static_cast<int>(firstFive.size()), guest::kHairStyleCount);
    for (std::size_t a = 0; a < looks.size(); ++a)
        for (std::size_t b = a + 1; b < looks.size(); ++b)
            EXPECT_FALSE(looks[a].style == looks[b].style && looks[a].colour == looks[b].colour)
                << a << " vs " << b;
}

TEST(GuestEmojiSpritesTest, SixDistinctFaces) {
    const auto sprites = GuestTemplates::MakeEmojiSprites();
    // One sprite for each Expression value; the emoji box indexes this list directly.
    ASSERT_EQ(sprites.size(), 6u);
    for (std::size_t i = 0; i < sprites.size(); ++i)
        for (std::size_t j = i + 1; j < sprites.size(); ++j)
            EXPECT_NE(sprites[i]->texture->GetPixels32(), sprites[j]->texture->GetPixels32())
                << i << " vs " << j;
}

// --- The spawner and the customer in a running scene ---

class GuestsSceneTest : public ::testing::Test {
  public:
    // The store, the random seed and the templates are ready before the scene loads. The scene
    // starts with no customer, so a test can still change the level before it calls CreateGuest.
    void SetUp() override {
        Screen::SetSize(750, 1334);
        Resources::Clear();
        Store::Install(std::make_unique<MemoryStore>());
        Random::Seed(7);
        engine = std::make_unique<Engine>();
        GuestTemplates::RegisterAll();
        engine->RegisterScene("IndexScene", [this] {
            GameObject* spawner = GameObject::Create("guests");
            spawner->transform().SetPosition(Guests::kSpawnerPos);
            guests = spawner->AddComponent<Guests>();
            GameObject* stop = GameObject::Create("targetPos", &spawner->transform());
            // The stop is a child of the spawner, so kStop is in the spawner's space, the same
            // space as the local position of a guest parented there.
            stop->transform().SetLocalPosition(kStop);
            guests->targetPos = &stop->transform();
            guests->popsiclePos = &GameObject::Create("popsiclePos", &spawner->transform())->transform();
            pad = GameObject::Create("bottomPad");
            guests->bottomPad = &pad->transform();

            GameObject* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<Canvas>();
            GameObject* bubble = CreateUIObject("GuestTargerIcon", &canvas->transform());
            guests->GuestTargerIcon = bubble->AddComponent<Image>();
            // The food icon must be the bubble's first child: the test of the wanted food finds it
            // by index 0.
            CreateUIObject("icon", &bubble->transform())->AddComponent<Image>();
            bubble->SetActive(false);

            GameObject* box = CreateUIObject("emojiBox", &canvas->transform());
            emoji = box->AddComponent<Emoji>();
            emoji->emojiImg = box->AddComponent<Image>();
            emoji->emojis = GuestTemplates::MakeEmojiSprites();
            box->SetActive(false);
        });
        engine->LoadSceneNow("IndexScene");
        engine->Tick();
        // Set on the component after the load; this count is the divisor when an ordinary guest is
        // picked by level.
        guests->level.ordinaryGuestCount = GuestTemplates::kOrdinaryCount;
    }
    void TearDown() override {
        engine.reset();
        Resources::Clear();
    }

    bool BubbleShown() const { return guests->GuestTargerIcon->gameObject()->activeSelf(); }
    // The face is the second material of the body renderer, and an expression only moves that
    // material's texture offset.
    Vec2 FaceOffset(Guest& g) const { return g.bodyRender->GetMaterial(1)->mainTextureOffset(); }

    static inline const Vec3 kStop{0.5f, 0.0f, 0.2f};
    std::unique_ptr<Engine> engine;
    Guests* guests = nullptr;
    Emoji* emoji = nullptr;
    GameObject* pad = nullptr;
};

TEST_F(GuestsSceneTest, TheWalkEndsExactlyOnItsSpot) {
    // Level 2 gives (2 - 1) mod 6 = 1, hence Guest1 below and the stored id 1 at the end.
    guests->level.gameLevel = 2;
    Guest* guest = guests->CreateGuest();
    ASSERT_NE(guest, nullptr);
    EXPECT_EQ(guest->gameObject()->name(), "Guest1(Clone)");
    EXPECT_EQ(guest->transform().parent(), &guests->transform());

    engine->RunSeconds(0.3f);
    EXPECT_EQ(guest->transform().localScale(), Vec3(0.0f)) << "hidden until the walk starts";
    EXPECT_EQ(guest->anim->currentState(), "Walk");
    ExpectNear(guests->transform().position(), Guests::kSpawnerPos);

    // Now 0.8 s after creation: the guest has its full size at once and is on the way.
    engine->RunSeconds(0.5f);
    EXPECT_EQ(guest->transform().localScale(), Vec3(Guest::kShownScale));
    EXPECT_TRUE(guest->walking());
    EXPECT_NE(guest->transform().localPosition(), kStop);

    // At 2.2 s the walk is over. The position is compared exactly, so the last step must set the
    // target itself and not stop merely near it.
    engine->RunSeconds(1.4f);
    EXPECT_FALSE(guest->walking());
    EXPECT_EQ(guest->transform().localPosition(), kStop);
    EXPECT_FALSE(BubbleShown()) << "the bubble waits a second after the arrival";
    // The greeting is one of two clips, so the test accepts either and does not depend on the
    // random draw.
    const std::string greeting = guest->anim->currentState();
    EXPECT_TRUE(greeting == "Conversation" || greeting == "Wave") << greeting;

    // At 3.4 s the bubble is up and the guest has turned to face straight ahead, without drifting
    // off its spot.
    engine->RunSeconds(1.2f);
    EXPECT_TRUE(BubbleShown());
    ExpectNear(guest->transform().localEulerAngles(), Vec3(0.0f));
    EXPECT_EQ(guest->transform().localPosition(), kStop);
    EXPECT_EQ(Store::Get().GetInt(G::GAME_GUEST_ID, -1), 1);
}

TEST_F(GuestsSceneTest, ARetryBringsBackTheSameGuestAtOnce) {
    guests->level.gameLevel = 9;  // (9 - 1) mod 6
    Guest* first = guests->CreateGuest();
    ASSERT_NE(first, nullptr);
    const std::string name = first->gameObject()->name();
    EXPECT_EQ(name, "Guest2(Clone)");
    // The tick after Destroy lets the first guest go before a second is asked for.
    Destroy(first->gameObject());
    engine->Tick();

    // The reloaded scene: the retry flag is up and the level number no longer decides.
    Store::Get().SetInt(G::GAME_RESET, 1);
    // Level 10 would pick (10 - 1) mod 6 = 3, so getting Guest2 again can only come from the
    // stored id.
    guests->level.gameLevel = 10;
    Guest* again = guests->CreateGuest();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->gameObject()->name(), name);
    // No tick runs between CreateGuest and these checks: on a retry the size, place, facing and
    // bubble are all set inside the call, with no walk.
    EXPECT_EQ(again->transform().localScale(), Vec3(Guest::kShownScale));
    EXPECT_EQ(again->transform().localPosition(), kStop);
    ExpectNear(again->transform().localEulerAngles(), Vec3(0.0f));
    EXPECT_FALSE(again->walking());
    EXPECT_TRUE(BubbleShown());
    ExpectNear(guests->transform().position(), Guests::kSpawnerPos);
}

TEST_F(GuestsSceneTest, AMissingTemplateIsReportedNotCreated) {
    // No template is registered for VIP 7, so the spawner must log the path it looked for and
    // return null, which callers have to handle.
    guests->level.npcId = 7;
    LogCapture log;
    EXPECT_EQ(guests->CreateGuest(), nullptr);
    EXPECT_TRUE(log.Contains("GuestPrefab/RewardGuest/Guest7"));
}

TEST_F(GuestsSceneTest, TheBubbleShowsTheWantedFood) {
    auto fish = Sprite::Create("Fish2", std::make_shared<Texture2D>(4, 4));
    // The key must equal what BubbleSpritePath builds for this food and icon name, and it has to
    // be registered before CreateGuest looks the picture up.
    Resources::Add<Sprite>("SpritePrefab/TargetSnapperBake/Fish2", fish);
    guests->level.food = TargetFood::SnapperBake;
    guests->level.targetIconName = "Fish2";
    Guest* guest = guests->CreateGuest();
    ASSERT_NE(guest, nullptr);
    Image* icon = guests->GuestTargerIcon->transform().GetChild(0)->gameObject()->GetComponent<Image>();
    EXPECT_EQ(icon->sprite, fish);
    EXPECT_EQ(guest->wantedItemId, "Fish2");
}

TEST_F(GuestsSceneTest, FacesMoveTheAtlasAndOnlyFourExpressionsHaveOne) {
    // The retry flag puts the guest on its spot at once, so the tests that use it need not wait
    // for a walk.
    Store::Get().SetInt(G::GAME_RESET, 1);
    Guest* guest = guests->CreateGuest();
    ASSERT_NE(guest, nullptr);
    struct Case {
        Expression e;
        Vec2 offset;
    };
    // The offsets are compared as stored, before texture wrapping, so Wink must read 1 in y
    // although 0 would show the same cell.
    const Case faces[] = {{Expression::Happy, {0, 0}},
                          {Expression::Sad, {0.5f, 0.5f}},
                          {Expression::Idle, {0, 0.5f}},
                          {Expression::Wink, {0.5f, 1}}};
    for (const Case& c : faces) {
        guest->SetExpression(c.e);
        EXPECT_EQ(FaceOffset(*guest), c.offset) << static_cast<int>(c.e);
    }
    for (Expression e : {Expression::Shock, Expression::Angery}) {
        // Sad gives a known starting offset. Shock and Angery have no cell in the atlas, so the
        // face must stay at (0.5, 0.5), while the emoji box still has a sprite for each.
        guest->SetExpression(Expression::Sad);
        guest->SetExpression(e);
        EXPECT_EQ(FaceOffset(*guest), Vec2(0.5f, 0.5f)) << "face of " << static_cast<int>(e) << " changed";
        emoji->SetExpression(static_cast<int>(e));
        EXPECT_EQ(emoji->emojiImg->sprite, emoji->emojis[static_cast<std::size_t>(e)]);
    }
}

TEST_F(GuestsSceneTest, EveryTemplateHasItsOwnFaceMaterial) {
    // The shared-material rule would otherwise make one customer's blink show on the next one.
    Store::Get().SetInt(G::GAME_RESET, 1);
    // With the retry flag up and no id stored, both calls pick Guest0, so the two customers come
    // from one template. Happy has the offset (0, 0); if they shared a face material, the first
    // guest would lose its Sad offset.
    Guest* a = guests->CreateGuest();
    Guest* b = guests->CreateGuest();
    ASSERT_TRUE(a && b);
    a->SetExpression(Expression::Sad);
    b->SetExpression(Expression::Happy);
    EXPECT_EQ(FaceOffset(*a), Vec2(0.5f, 0.5f));
}

TEST_F(GuestsSceneTest, TheVipHaloFloatsOverTheHairAtEveryBob) {
    for (int n = 1; n <= GuestTemplates::kVipCount; ++n) {
        GameObject* vip = GuestTemplates::BuildVip(n);
        Transform* halo = vip->transform().Find("Halo");
        ASSERT_NE(halo, nullptr);
        const float hairTop = guest::HairTop(GuestTemplates::HairOf(n, true).style);
        // The ring's tube hangs about 0.02 under its centre.
        EXPECT_GT(halo->localPosition().y - 0.02f, hairTop) << "VIP " << n;
        DestroyImmediate(vip);
    }
}

TEST_F(GuestsSceneTest, TheEmojiBoxShowsEachReactionAndHides) {
    for (int e = 0; e < 6; ++e) {
        // Hidden before each round, so the box being visible afterwards comes from SetExpression
        // and not from the round before.
        emoji->Hide();
        emoji->SetExpression(e);
        EXPECT_TRUE(emoji->gameObject()->activeSelf());
        EXPECT_EQ(emoji->emojiImg->sprite, emoji->emojis[static_cast<std::size_t>(e)]);
    }
    const SpritePtr before = emoji->emojiImg->sprite;
    LogCapture log;
    // The valid indexes are 0 to 5. One past the end must keep the last sprite and log the number
    // instead of reading outside the list.
    emoji->SetExpression(6);
    EXPECT_EQ(emoji->emojiImg->sprite, before);
    EXPECT_TRUE(log.Contains("6"));
    emoji->Hide();
    EXPECT_FALSE(emoji->gameObject()->activeSelf());
}

// What each food leads to: the eating state, the fraction of the clip at which it is held, and the
// name of the point on the guest that carries the food.
struct EatCase {
    TargetFood food;
    const char* state;
    float start;
    const char* hand;
};

// The hands move on their own curves; each sleeve must still run from its shoulder right to its hand,
// in the same tick, whatever pose the clip is in.
TEST_F(GuestsSceneTest, EverySleeveReachesFromItsShoulderToItsHand) {
    Store::Get().SetInt(G::GAME_RESET, 1);
    Guest* guest = guests->CreateGuest();
    ASSERT_NE(guest, nullptr);
    const Transform& root = guest->transform();
    for (const char* state : {"Walk", "Wave", "Conversation", "EatPopsicleRightHand", "EatMcFlurryRightHand",
                              "EatPopsicleHand"}) {
        // Each clip starts from its beginning, so the sampled ticks fall on the same poses in
        // every run.
        guest->anim->Play(state, 0, 0.0f);
        for (int tick = 0; tick < 40; ++tick) {
            engine->Tick();
            // Samples ticks 12, 25 and 38, three poses per clip, while every tick still runs so
            // the sleeves are updated as in play.
            if (tick % 13 != 12) continue;
            for (const char* side : {"Right", "Left"}) {
                SCOPED_TRACE(std::string(state) + " " + side + " tick " + std::to_string(tick));
                const Transform* sleeve = root.Find(std::string("Body/") + side + "Sleeve");
                const Transform* hand = root.Find(std::string("Body/") + side + "Hand");
                ASSERT_NE(sleeve, nullptr);
                ASSERT_NE(hand, nullptr);
                // One unit down the sleeve's own axis is its far end.
                ExpectNear(sleeve->TransformPoint(Vec3(0, -1, 0)), hand->position(), 1e-3f);
            }
        }
    }
}

TEST_F(GuestsSceneTest, TheHandOverFreezesTheEatingStateOfTheFood) {
    const EatCase cases[] = {
        {TargetFood::Popsicle, "EatPopsicleRightHand", 0.2f, "popsiclePoint"},
        {TargetFood::SnapperBake, "EatPopsicleHand", 0.1f, "snapperBakePoint"},
        {TargetFood::McFlurry, "EatMcFlurryRightHand", 0.1f, "mcFlurryPoint"},
        {TargetFood::ConeIceCream, "EatMcFlurryRightHand", 0.1f, "mcFlurryPoint"},
    };
    Store::Get().SetInt(G::GAME_RESET, 1);
    for (const EatCase& c : cases) {
        SCOPED_TRACE(c.state);
        // The food is set before CreateGuest because the guest's carrying point is already checked
        // straight after it.
        guests->level.food = c.food;
        Guest* guest = guests->CreateGuest();
        ASSERT_NE(guest, nullptr);
        EXPECT_EQ(guest->targetFoodPos->gameObject()->name(), c.hand);
        engine->RunSeconds(0.2f);
        guest->EatPopsiclePrepare();
        // Half a second passes on purpose: a clip that was still playing would have moved on from
        // its start fraction.
        engine->RunSeconds(0.5f);
        EXPECT_EQ(guest->anim->currentState(), c.state);
        EXPECT_NEAR(guest->anim->normalizedTime(), c.start, 1e-4f) << "frozen at its start pose";
        EXPECT_FALSE(guest->eatFoodFx->gameObject()->activeSelf());

        guest->EatPopsicleStart();
        engine->RunSeconds(1.0f);
        // Prepare holds the clip and start lets it go again, so the speed must be back at 1 and
        // the time past the held pose.
        EXPECT_EQ(guest->anim->speed, 1.0f);
        EXPECT_GT(guest->anim->normalizedTime(), c.start);
        EXPECT_TRUE(guest->eatFoodFx->gameObject()->activeSelf()) << "the clip's event shows the crumbs";
        Destroy(guest->gameObject());
        engine->Tick();
    }
    // Only the taiyaki lifts the bottom pad to the mouth.
    ExpectNear(pad->transform().localPosition(), Vec3(0.0f, 9.016f, -1.437f));
    EXPECT_NEAR(std::abs(glm::dot(pad->transform().localRotation(), QuatFromEuler(Vec3(-90.0f, 0.0f, 0.0f)))),
                1.0f, 1e-4f);
}

TEST_F(GuestsSceneTest, NoTaiyakiNoPadMove) {
    Store::Get().SetInt(G::GAME_RESET, 1);
    guests->level.food = TargetFood::Popsicle;
    Guest* guest = guests->CreateGuest();
    ASSERT_NE(guest, nullptr);
    guest->EatPopsicleStart();
    engine->RunSeconds(1.0f);
    // The pad has no parent and was not placed, so it must still be at exactly zero after a full
    // second of eating.
    EXPECT_EQ(pad->transform().localPosition(), Vec3(0.0f));
}

TEST_F(GuestsSceneTest, AVipArrivalPlaysItsBackground) {
    guests->level.npcId = 1;
    // Created switched off and handed to the spawner, so finding it active later shows that the
    // arrival turned it on.
    GameObject* uiFx = GameObject::Create("specialLevelUIFx");
    uiFx->SetActive(false);
    guests->specialLevelUIFx = uiFx;
    Guest* guest = guests->CreateGuest();
    ASSERT_NE(guest, nullptr);
    ASSERT_NE(guest->bgFx, nullptr);
    EXPECT_FALSE(guest->bgFx->activeSelf());
    // No retry flag here, so the VIP walks in. The screen effect is on by 2.3 s, and the guest's
    // own background, still off at creation, by 2.9 s.
    engine->RunSeconds(2.3f);
    EXPECT_TRUE(uiFx->activeSelf());
    engine->RunSeconds(0.6f);
    EXPECT_TRUE(guest->bgFx->activeSelf());
    EXPECT_TRUE(guest->bgAni->gameObject()->activeSelf());
}

}  // namespace
}  // namespace df
