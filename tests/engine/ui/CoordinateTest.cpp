/*
 * Checks the conversions between scene, screen, viewport, canvas and local rectangle points
 * against one another. The parameterised cases send a scene point through the whole chain and back
 * at several screen sizes, then place a widget on it. The other tests cover a point the camera
 * cannot see and a widget that is both moved and scaled.
 */
#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UiTestKit.h"

namespace df::testing {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

struct ViewCase {
    int width, height;
    Vec3 world;
};

class CoordinateTest : public UiTest, public ::testing::WithParamInterface<ViewCase> {
  public:
    Camera* MakeCamera() {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform().SetPosition({0, 5, -10});
        go->transform().SetEulerAngles({20, 10, 0});
        return go->AddComponent<Camera>();
    }
};

// Scene point -> screen -> canvas -> screen -> scene lands where it started, and a widget put at the
// canvas point of a scene point sits on that point's screen pixel.
TEST_P(CoordinateTest, SceneScreenCanvasRoundTrip) {
    const ViewCase& c = GetParam();
    Screen::SetSize(c.width, c.height);
    // SetUp made the canvas at 750 x 1334, so a frame has to pass with the case's size before
    // anything is measured.
    engine->Tick();
    Camera* cam = MakeCamera();
    const Vec3 screen = RectTransformUtility::WorldToScreenPoint(*cam, c.world);
    // This depth goes back into CanvasToWorldPoint below: a flat canvas point fixes only a ray,
    // and the depth picks the point on it.
    ASSERT_GT(screen.z, 0);

    Vec2 canvasPoint;
    ASSERT_TRUE(RectTransformUtility::WorldToCanvasPoint(*canvas, *cam, c.world, canvasPoint));
    const Vec2 back = RectTransformUtility::CanvasToScreenPoint(*canvas, canvasPoint);
    EXPECT_NEAR(back.x, screen.x, 1e-2f);
    EXPECT_NEAR(back.y, screen.y, 1e-2f);
    ExpectNear(RectTransformUtility::CanvasToWorldPoint(*canvas, *cam, canvasPoint, screen.z), c.world,
               1e-3f);

    const Vec2 viewport = RectTransformUtility::ScreenToViewportPoint(Vec2(screen));
    const Vec3 camViewport = cam->WorldToViewportPoint(c.world);
    EXPECT_NEAR(viewport.x, camViewport.x, 1e-4f);
    EXPECT_NEAR(viewport.y, camViewport.y, 1e-4f);

    RectTransform* marker = RectOf(*MakeImage("emitterTag", root(), Vec2(0), Vec2(40)));
    Vec2 local;
    ASSERT_TRUE(RectTransformUtility::WorldToLocalPointInRectangle(*RectOf(*canvas->gameObject()), *cam,
                                                                   c.world, local));
    marker->SetAnchoredPosition(local);
    // The widget's world position is compared with pixels directly, because for this canvas the
    // two are the same space.
    EXPECT_NEAR(marker->transform().position().x, screen.x, 1e-2f);
    EXPECT_NEAR(marker->transform().position().y, screen.y, 1e-2f);
    ExpectNear(Vec3(RectTransformUtility::LocalPointToScreenPoint(*marker, Vec2(0)), 0),
               Vec3(Vec2(screen), 0), 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Views, CoordinateTest,
                         ::testing::Values(ViewCase{750, 1334, {0, 0, 0}},
                                           ViewCase{750, 1334, {1.5f, -0.5f, 2}},
                                           ViewCase{1080, 1920, {-2, 1, 4}},
                                           ViewCase{540, 960, {0.3f, 2, 1}}));

TEST_F(CoordinateTest, PointBehindTheCameraHasNoCanvasPoint) {
    Camera* cam = MakeCamera();
    Vec2 p;
    // The camera stands at z -10 and looks towards +z, so a point at z -20 is behind it.
    EXPECT_FALSE(RectTransformUtility::WorldToCanvasPoint(*canvas, *cam, {0, 5, -20}, p));
}

TEST_F(UiTest, ScreenPointToLocalPointOfAScaledWidget) {
    // Scale 2 makes the box cover -100..300 across, measured from the screen centre. The point
    // (140, 20) is (40, 20) from the middle of the box, which halves to (20, 10) in its own units.
    // Likewise 290 is just inside the right edge and 310 just past it.
    RectTransform* rt = RectOf(*MakeImage("box", root(), {100, 0}, {200, 200}));
    rt->transform().SetLocalScale(Vec3(2));
    Vec2 local;
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, kCentre + Vec2(140, 20), local));
    EXPECT_NEAR(local.x, 20, 1e-3f);
    EXPECT_NEAR(local.y, 10, 1e-3f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, kCentre + Vec2(290, 0)));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, kCentre + Vec2(310, 0)));
}

}  // namespace
}  // namespace df::testing
