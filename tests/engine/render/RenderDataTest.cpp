/*
 * Checks the data side of rendering by setting values on textures, sprites, materials, renderers,
 * lights and cameras and reading them back, with no look at a drawn picture. The tests share one
 * fixture, which owns an Engine for the game objects they create and empties the Resources table
 * afterwards. Renderer bounds run as a parameterised suite on top of that fixture, one pose per
 * case. Screen and RenderSettings are global and the fixture does not restore them, so a test that
 * depends on either sets it itself first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace df {
namespace {

class RenderData : public ::testing::Test {
protected:
    // Resources is a global table, so an asset added by one test would still be found by the next
    // without this. A destructor body runs before the members are destroyed, so the engine still
    // exists while the assets are released.
    ~RenderData() override { Resources::Clear(); }
    Engine engine;
};

TEST_F(RenderData, TexturePixelsReadBackAsWritten) {
    Texture2D t(4, 3);
    EXPECT_EQ(t.width(), 4);
    EXPECT_EQ(t.height(), 3);
    EXPECT_EQ(t.GetPixel(2, 2), Color::White());  // new textures are white
    t.SetPixel(1, 2, {1, 0, 0, 0.5f});
    t.SetPixel32(3, 0, {10, 20, 30, 40});
    // Conversion to bytes rounds to nearest: alpha 0.5 * 255 = 127.5 becomes 128, where truncation
    // would give 127.
    EXPECT_EQ(t.GetPixel32(1, 2), (Color32{255, 0, 0, 128}));
    EXPECT_EQ(t.GetPixel32(3, 0), (Color32{10, 20, 30, 40}));
    // Red 10/255 comes back as exactly 10 when rounded, as the region labels are read.
    t.SetPixel(0, 0, {10 / 255.0f, 0, 0});
    EXPECT_EQ(std::lround(t.GetPixel(0, 0).r * 255), 10);
    // Reads outside clamp to the edge; writes outside are dropped.
    EXPECT_EQ(t.GetPixel32(-5, 0), t.GetPixel32(0, 0));
    // Each axis clamps on its own: in a 4x3 texture the largest indices are 3 and 2, so (9, 9)
    // lands on (3, 2).
    EXPECT_EQ(t.GetPixel32(9, 9), t.GetPixel32(3, 2));
    // The whole picture is compared because an unchecked write may land on another valid pixel:
    // with rows of 4, (4, 0) has index 4, which is pixel (0, 1).
    const auto before = t.GetPixels32();
    t.SetPixel(4, 0, Color::Black());
    t.SetPixel(0, -1, Color::Black());
    EXPECT_EQ(t.GetPixels32(), before);
    // Rows run from the bottom-left.
    EXPECT_EQ(t.GetPixels()[2 * 4 + 1], t.GetPixel(1, 2));
}

TEST_F(RenderData, RgbTexturesKeepAlphaOpaque) {
    Texture2D t(2, 2, TextureFormat::RGB24);
    t.SetPixel(0, 0, {0.2f, 0.4f, 0.6f, 0});
    // Alpha 0 was written, but an RGB24 texture reads back as opaque. The bulk write below must
    // keep the same rule, so clear turns into opaque black.
    EXPECT_EQ(t.GetPixel32(0, 0).a, 255);
    t.SetPixels(std::vector<Color>(4, Color::Clear()));
    EXPECT_EQ(t.GetPixel32(1, 1), (Color32{0, 0, 0, 255}));
}

TEST_F(RenderData, SetPixelsRefusesAWrongSize) {
    Texture2D t(2, 2);
    t.name = "section";
    LogCapture log;
    // A 2x2 texture needs exactly 4 colours. With 3 nothing is written, not even the pixels that
    // were supplied, and the log line names the texture so the caller can be found.
    EXPECT_FALSE(t.SetPixels(std::vector<Color>(3, Color::Black())));
    EXPECT_EQ(t.GetPixel(0, 0), Color::White());
    EXPECT_TRUE(log.Contains("section"));
}

TEST_F(RenderData, CopiesAreIndependentAndApplyBumpsTheVersion) {
    auto source = std::make_shared<Texture2D>(3, 2);
    source->SetPixel(2, 1, {0, 1, 0});
    auto copy = std::make_shared<Texture2D>(3, 2, TextureFormat::RGB24);
    // The formats may differ in a copy, but the sizes must match: the 2x2 target further down
    // refuses this 3x2 source and stays white.
    ASSERT_TRUE(copy->CopyPixelsFrom(*source));
    EXPECT_EQ(copy->GetPixel(2, 1), Color(0, 1, 0));
    copy->SetPixel(2, 1, {0, 0, 1});
    EXPECT_EQ(source->GetPixel(2, 1), Color(0, 1, 0));

    auto clone = source->Clone();
    clone->SetPixel(0, 0, Color::Black());
    EXPECT_EQ(source->GetPixel(0, 0), Color::White());
    EXPECT_EQ(clone->GetPixel(2, 1), Color(0, 1, 0));

    Texture2D small(2, 2);
    LogCapture log;
    EXPECT_FALSE(small.CopyPixelsFrom(*source));
    EXPECT_EQ(small.GetPixel(0, 0), Color::White());

    // Read after the SetPixel above, so that the increase can come from Apply alone.
    const auto v = copy->version();
    copy->Apply();
    EXPECT_GT(copy->version(), v);
}

TEST_F(RenderData, TexturesSpritesAndMaterialsAreFoundByPath) {
    auto texture = std::make_shared<Texture2D>(64, 32);
    Resources::Add<Texture2D>("SnapperBakePrefab/Textures/3_1", texture);
    auto sprite = Sprite::Create("lemon", texture, {0, 0, 32, 32}, {0.5f, 0});
    Resources::Add<Sprite>("SpritePrefab/Taste/lemon", sprite);
    Resources::Add<Material>("Materials/wood", std::make_shared<Material>());

    EXPECT_EQ(Resources::Load<Texture2D>("SnapperBakePrefab/Textures/3_1"), texture);
    const auto loaded = Resources::Load<Sprite>("SpritePrefab/Taste/lemon");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->name, "lemon");
    EXPECT_EQ(loaded->texture, texture);
    // The pixel rect is divided by the texture size: 32 / 64 = 0.5 wide and 32 / 32 = 1 high.
    EXPECT_EQ(loaded->uvRect(), (Rect{0, 0, 0.5f, 1}));
    EXPECT_EQ(Resources::Load<Sprite>("SpritePrefab/Taste/none"), nullptr);
    EXPECT_TRUE(Resources::Exists("Materials/wood"));
    // A sprite without a rect covers its whole texture.
    EXPECT_EQ(Sprite::Create("all", texture)->rect, (Rect{0, 0, 64, 32}));
}

TEST_F(RenderData, MaterialPropertiesByName) {
    Material m;
    EXPECT_EQ(m.GetColor("_SColor"), Color::White());
    EXPECT_FLOAT_EQ(m.GetFloat("_RampThreshold"), 0);
    // Reading an unset property gives a default, white or 0, and must not create it. That is why
    // this check comes after the two reads.
    EXPECT_FALSE(m.HasProperty("_SColor"));
    m.SetColor("_Color", {1, 0.5f, 0});
    m.SetColor("_SColor", {0.2f, 0.1f, 0});
    m.SetFloat("_RampThreshold", 0.4f);
    m.SetFloat("_RampSmooth", 0.1f);
    m.SetFloat("_TextureScale", 2);
    m.SetFloat("_ZScale", 0.5f);
    auto bump = std::make_shared<Texture2D>(2, 2);
    m.SetTexture("_BumpMap", bump);
    EXPECT_EQ(m.color(), Color(1, 0.5f, 0));
    EXPECT_EQ(m.GetColor("_SColor"), Color(0.2f, 0.1f, 0));
    EXPECT_FLOAT_EQ(m.GetFloat("_RampSmooth"), 0.1f);
    EXPECT_FLOAT_EQ(m.GetFloat("_ZScale"), 0.5f);
    EXPECT_EQ(m.GetTexture("_BumpMap"), bump);
    // A texture set under another name does not become the main texture.
    EXPECT_EQ(m.mainTexture(), nullptr);
    EXPECT_TRUE(m.HasProperty("_SColor"));

    // The face atlas: offsets and tiling of the main texture.
    EXPECT_EQ(m.mainTextureScale(), Vec2(1, 1));
    // The main texture setters are shorthand for the "_MainTex" entry. Offset and scale are kept
    // per texture name, so "_BumpMap" stays at (0, 0).
    m.SetMainTextureOffset({0.5f, 0.5f});
    m.SetMainTextureScale({0.5f, 0.5f});
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vec2(0.5f, 0.5f));
    EXPECT_EQ(m.GetTextureScale("_MainTex"), Vec2(0.5f, 0.5f));
    EXPECT_EQ(m.GetTextureOffset("_BumpMap"), Vec2(0, 0));
}

TEST_F(RenderData, MaterialsAreSharedAcrossRenderersAndSurviveAReload) {
    Resources::Add<Material>("Materials/zhuobu", std::make_shared<Material>("Toon", "zhuobu"));
    std::vector<MeshRenderer*> renderers;
    engine.RegisterScene("IndexScene", [&] {
        // The builder runs again on a reload, and the pointers collected before belong to objects
        // of the scene being replaced, so they are dropped first.
        renderers.clear();
        for (const char* name : {"tablecloth", "napkin"}) {
            auto* r = GameObject::Create(name)->AddComponent<MeshRenderer>();
            r->SetMaterial(Resources::Load<Material>("Materials/zhuobu"));
            renderers.push_back(r);
        }
    });
    engine.LoadSceneNow("IndexScene");
    ASSERT_EQ(renderers.size(), 2u);
    EXPECT_EQ(renderers[0]->material(), renderers[1]->material());
    // Both renderers hold the same material from Resources, so a colour set through one shows on
    // the other.
    renderers[0]->material()->SetColor("_Color", {1, 0, 0});
    EXPECT_EQ(renderers[1]->material()->color(), Color(1, 0, 0));

    // A clone is a separate material.
    auto own = renderers[0]->material()->Clone();
    own->SetColor("_Color", {0, 0, 1});
    EXPECT_EQ(renderers[1]->material()->color(), Color(1, 0, 0));

    // The colour lives in the material that Resources holds, not in the scene's objects. Renderers
    // built anew load it by path and find it still red. The list is read only after the Tick, once
    // the requested load has had its frame.
    engine.LoadScene("IndexScene");
    engine.Tick();
    ASSERT_EQ(renderers.size(), 2u);
    EXPECT_EQ(renderers[0]->material()->color(), Color(1, 0, 0));
}

TEST_F(RenderData, RendererMaterialSlots) {
    auto* r = GameObject::Create("guest body")->AddComponent<MeshRenderer>();
    auto skin = std::make_shared<Material>(), face = std::make_shared<Material>();
    EXPECT_EQ(r->material(), nullptr);
    EXPECT_EQ(r->GetMaterial(1), nullptr);
    // Setting slot 1 on an empty renderer grows the list to two and leaves slot 0 empty until the
    // one-argument SetMaterial fills it. SetMaterials replaces the whole list, so it can also
    // shrink it.
    r->SetMaterial(1, face);
    r->SetMaterial(skin);
    ASSERT_EQ(r->materials().size(), 2u);
    EXPECT_EQ(r->GetMaterial(0), skin);
    EXPECT_EQ(r->GetMaterial(1), face);
    r->SetMaterials({face});
    EXPECT_EQ(r->materials().size(), 1u);
}

// A local pose for the child and the world-space corners its bounds must then have. The parent
// stands at (0, 1, 0), so the expected y values include that extra 1.
struct BoundsCase {
    Vec3 position, euler, scale;
    Vec3 expectedMin, expectedMax;
};

class RendererBounds : public RenderData, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(RendererBounds, FollowTheTransform) {
    const BoundsCase& c = GetParam();
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({0, 1, 0});
    GameObject* go = GameObject::Create("body", &parent->transform());
    auto mesh = std::make_shared<Mesh>();
    // A box from (0, 0, 0) to (2, 1, 4) in its own space.
    mesh->vertices = {{0, 0, 0}, {2, 1, 4}, {2, 0, 0}};
    // Three vertices are enough, since the box takes the least and greatest value on each axis
    // separately.
    mesh->RecalculateBounds();
    go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto* r = go->AddComponent<MeshRenderer>();
    // The pose is set after the renderer was added, so the bounds must come from the transform as
    // it is when asked, not as it was when the component was created.
    go->transform().SetLocalPosition(c.position);
    go->transform().SetLocalEulerAngles(c.euler);
    go->transform().SetLocalScale(c.scale);
    const Bounds b = r->bounds();
    EXPECT_TRUE(Approximately(b.min(), c.expectedMin)) << b.min().x << " " << b.min().y << " " << b.min().z;
    EXPECT_TRUE(Approximately(b.max(), c.expectedMax)) << b.max().x << " " << b.max().y << " " << b.max().z;
}

// Second case: the size (2, 1, 4) doubles to (4, 2, 8), then moves by 3 in x and by the parent's 1
// in y, giving (3, 1, 0) to (7, 3, 8). In the last case the mirrored x range 0..2 becomes -2..0,
// so minimum and maximum must be sorted again after scaling.
INSTANTIATE_TEST_SUITE_P(
    Poses, RendererBounds,
    ::testing::Values(BoundsCase{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 1, 0}, {2, 2, 4}},
                      BoundsCase{{3, 0, 0}, {0, 0, 0}, {2, 2, 2}, {3, 1, 0}, {7, 3, 8}},
                      // Euler (0, 90, 0) turns +z into +x and +x into -z.
                      BoundsCase{{0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 1, -2}, {4, 2, 0}},
                      BoundsCase{{0, 0, 0}, {0, 0, 0}, {-1, 1, 1}, {-2, 1, 0}, {0, 2, 4}}));

TEST_F(RenderData, LineRendererPointsInLocalOrWorldSpace) {
    GameObject* go = GameObject::Create("stream");
    go->transform().SetPosition({1, 2, 3});
    auto* line = go->AddComponent<LineRenderer>();
    EXPECT_EQ(line->positionCount(), 2);
    line->useWorldSpace = false;
    line->SetPosition(0, {0, 0, 0});
    line->SetPosition(1, {0, -2, 0});
    line->SetPosition(5, {9, 9, 9});  // out of range: ignored
    line->SetWidth(0.2f);
    // The local point (0, -2, 0) plus the object's position (1, 2, 3).
    EXPECT_EQ(line->WorldPosition(1), Vec3(1, 0, 3));
    // The points lie at (1, 2, 3) and (1, 0, 3), and the box grows by half the width, 0.1, on each
    // axis. The ignored point (9, 9, 9) must not stretch it.
    const Bounds b = line->bounds();
    EXPECT_TRUE(Approximately(b.min(), {0.9f, -0.1f, 2.9f}));
    EXPECT_TRUE(Approximately(b.max(), {1.1f, 2.1f, 3.1f}));
    // The flag is applied when a point is read, not when it is set, so the same stored numbers now
    // count as world coordinates.
    line->useWorldSpace = true;
    EXPECT_EQ(line->WorldPosition(1), Vec3(0, -2, 0));
    line->SetEnabled(false);
    EXPECT_FALSE(line->isDrawn());
}

TEST_F(RenderData, LightsAndGlobalSettings) {
    // The settings are global, so the test starts from the defaults and puts them back at its end
    // for whichever test runs next.
    RenderSettings::Reset();
    GameObject* go = GameObject::Create("MainLight");
    auto* light = go->AddComponent<Light>();
    go->transform().SetEulerAngles({90, 0, 0});
    EXPECT_TRUE(Approximately(light->direction(), {0, -1, 0}));  // straight down
    // Exactly one light also means that none is left over from an earlier test. Deactivating the
    // object takes its light off the list without destroying it.
    EXPECT_EQ(Light::all().size(), 1u);
    go->SetActive(false);
    EXPECT_TRUE(Light::all().empty());

    RenderSettings::SetShadowDistance(7);
    EXPECT_FLOAT_EQ(RenderSettings::shadowDistance(), 7);
    // A negative distance is clamped to 0.
    RenderSettings::SetShadowDistance(-1);
    EXPECT_FLOAT_EQ(RenderSettings::shadowDistance(), 0);
    RenderSettings::SetAmbientLight({0.1f, 0.2f, 0.3f});
    EXPECT_EQ(RenderSettings::ambientLight(), Color(0.1f, 0.2f, 0.3f));
    RenderSettings::Reset();
}

TEST_F(RenderData, CameraDrawsIntoATargetTexture) {
    Screen::SetSize(750, 1334);
    auto* camera = GameObject::Create("targetFoodCamera")->AddComponent<Camera>();
    auto target = std::make_shared<RenderTexture>(256, 128);
    // The name is given before the texture is handed over, because the camera's targetTexture
    // string is expected to hold it afterwards.
    target->name = "TargetFood";
    camera->SetTargetTexture(target);
    EXPECT_EQ(camera->renderTarget(), target);
    EXPECT_EQ(camera->targetTexture, "TargetFood");
    EXPECT_FLOAT_EQ(camera->pixelWidth(), 256);
    // 256 / 128 = 2, taken from the target and not from the 750x1334 screen. Clearing the target
    // brings the screen size back.
    EXPECT_FLOAT_EQ(camera->aspect(), 2);
    camera->SetTargetTexture(nullptr);
    EXPECT_FLOAT_EQ(camera->pixelWidth(), 750);
}

// A camera that keeps its width: on a taller picture the point at the edge of the 9:16 view stays at
// the edge (the view grows upwards and downwards instead); on a wider one nothing changes.
TEST_F(RenderData, ACameraKeepsItsWidthOnTallPicturesOnly) {
    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    camera->fieldOfView = 50;
    camera->keepWidthDownToAspect = 9.0f / 16.0f;
    Screen::SetSize(900, 1600);
    // The middle of the right edge at depth 10, taken at exactly 9:16, where the field of view is
    // still the plain 50 degrees.
    const Vec3 edge = camera->ViewportToWorldPoint({1.0f, 0.5f, 10.0f});
    EXPECT_NEAR(camera->effectiveFieldOfView(), 50.0f, 1e-4f);
    Screen::SetSize(900, 2100);
    EXPECT_NEAR(camera->WorldToViewportPoint(edge).x, 1.0f, 1e-4f);
    // The aspect falls from 0.5625 to 900 / 2100 = 0.4286, so the tangent of half the angle grows
    // by 1.3125: tan 25 = 0.466 becomes 0.612, about 63 degrees in full.
    EXPECT_GT(camera->effectiveFieldOfView(), 55.0f);
    // The projection the renderer uses agrees with the conversions.
    const Vec4 clip = camera->projectionMatrix() * camera->worldToCameraMatrix() * Vec4(edge, 1.0f);
    EXPECT_NEAR(clip.x / clip.w, 1.0f, 1e-4f);
    // 1200 / 1600 = 0.75 is wider than 9:16, so the angle is not adjusted.
    Screen::SetSize(1200, 1600);
    EXPECT_NEAR(camera->effectiveFieldOfView(), 50.0f, 1e-4f);
    // Zero turns the rule off: the same 900x2100 picture that widened the angle above now leaves
    // it at 50.
    camera->keepWidthDownToAspect = 0;
    Screen::SetSize(900, 2100);
    EXPECT_NEAR(camera->effectiveFieldOfView(), 50.0f, 1e-4f);
}

}  // namespace
}  // namespace df
