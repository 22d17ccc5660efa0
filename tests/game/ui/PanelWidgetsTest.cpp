// The freeze timer and the pour gauge of the in-level panel.

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Scrollbar.h"
#include "game/ui/MouldSliderController.h"
#include "game/ui/TasteTipsGroupController.h"
#include "tests/engine/ui/UiTestKit.h"

namespace df {
namespace {

// Each test builds its own widget under root(), so no slider or gauge state passes from one test
// to the next through this class.
class PanelWidgetsTest : public testing::UiTest {
  public:
    // Filled and Horizontal make fillAmount the part of the width that is drawn. The width of 410
    // matters: the marker position expected in the first test is a fraction of it.
    Image* FilledImage(const std::string& name, Transform& parent) {
        Image* image = MakeImage(name, &parent, Vec2(0.0f), {410.0f, 30.0f})->GetComponent<Image>();
        image->type = ImageType::Filled;
        image->fillMethod = FillMethod::Horizontal;
        return image;
    }
    // Wires by hand the fields the controller works on. The Scrollbar goes on the same object as
    // the timeTiao image, which is where the first test looks it up. OnInit is left to the caller,
    // so every test picks its own marks.
    MouldSliderController* MakeSlider() {
        GameObject* go = MakeImage("OpenMouldSliderParent", root(), Vec2(0.0f), {460.0f, 140.0f});
        auto* slider = go->AddComponent<MouldSliderController>();
        slider->frontgoodTiao = FilledImage("frontgoodTiao", go->transform());
        slider->perfectTiao = FilledImage("perfectTiao", go->transform());
        slider->backgoodTiao = FilledImage("backgoodTiao", go->transform());
        slider->timeTiao = FilledImage("timeTiao", go->transform());
        GameObject* handle =
            MakeImage("timeHandle", &slider->timeTiao->transform(), Vec2(0.0f), {10.0f, 60.0f});
        auto* bar = slider->timeTiao->gameObject()->AddComponent<Scrollbar>();
        bar->handleRect = RectOf(*handle);
        slider->perfectImage =
            MakeImage("perfectImage", &go->transform(), Vec2(0.0f), {90.0f, 60.0f})->GetComponent<Image>();
        return slider;
    }
};

TEST_F(PanelWidgetsTest, TheTimerLaysItsZonesFromTheMarksAndPutsThePerfectMarkerOverTheWindow) {
    MouldSliderController* slider = MakeSlider();
    // A value other than zero before OnInit, so the empty bar checked below shows a real reset.
    slider->SetTimeValue(0.7f);
    slider->OnInit(0.5f, 0.6f, 0.8f);
    EXPECT_FLOAT_EQ(slider->frontgoodTiao->fillAmount(), 0.5f);
    // The second and third marks appear as what remains after them: 1 - 0.6 = 0.4 and 1 - 0.8 =
    // 0.2.
    EXPECT_FLOAT_EQ(slider->perfectTiao->fillAmount(), 0.4f);
    EXPECT_FLOAT_EQ(slider->backgoodTiao->fillAmount(), 0.2f);
    EXPECT_FLOAT_EQ(slider->timeTiao->fillAmount(), 0.0f) << "a new freeze starts the bar empty";
    const Vec3 marker = slider->perfectImage->transform().localPosition();
    // 0.7 is the middle of the window from 0.6 to 0.8, and 0.5 is the middle of the bar, so the
    // marker sits 0.2 * 410 = 82 to the right of centre.
    EXPECT_NEAR(marker.x, (0.7f - 0.5f) * 410.0f, 1e-3f);
    EXPECT_NEAR(marker.y, 56.0f, 1e-3f);

    slider->SetTimeValue(0.65f);
    EXPECT_FLOAT_EQ(slider->timeTiao->fillAmount(), 0.65f);
    EXPECT_FLOAT_EQ(slider->timeTiao->GetComponent<Scrollbar>()->value(), 0.65f);
}

TEST_F(PanelWidgetsTest, MarksOutOfOrderAreReportedAndLeaveTheTimerAsItWas) {
    MouldSliderController* slider = MakeSlider();
    slider->OnInit(0.5f, 0.6f, 0.8f);
    // Capturing starts after the valid OnInit, so the message can only come from the second call.
    LogCapture log;
    slider->OnInit(0.7f, 0.6f, 0.8f);
    EXPECT_TRUE(log.Contains("frontGoodValue:"));
    // This would read 0.7 if the rejected marks had been applied.
    EXPECT_FLOAT_EQ(slider->frontgoodTiao->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(slider->perfectTiao->fillAmount(), 0.4f);
}

TEST_F(PanelWidgetsTest, PassingThePerfectMarkEnlargesItsMarker) {
    MouldSliderController* slider = MakeSlider();
    // Starting from scale one makes the 1.2 below an absolute size as well as a ratio.
    slider->perfectImage->transform().SetLocalScale(Vec3(1.0f));
    slider->IncreaseScale();
    engine->RunSeconds(0.3f);
    EXPECT_NEAR(slider->perfectImage->transform().localScale().x, 1.2f, 1e-3f);
}

TEST_F(PanelWidgetsTest, TheGaugeShowsTheTastesPictureAndKeepsTheOldOneWhenAPictureIsMissing) {
    GameObject* go = MakeImage("tasteTipsGroup", root(), Vec2(0.0f), {90.0f, 400.0f});
    auto* gauge = go->AddComponent<TasteTipsGroupController>();
    gauge->fillProgress =
        MakeImage("fill", &go->transform(), Vec2(0.0f), {40.0f, 300.0f})->GetComponent<Image>();
    gauge->tasteIcon = MakeImage("icon", &go->transform(), Vec2(0.0f), {90.0f, 90.0f})->GetComponent<Image>();
    // SetIcon looks pictures up by this same path. The test compares names only, so the second
    // argument can stay null.
    Resources::Add<Sprite>("SpritePrefab/Taste/Lemon", Sprite::Create("Lemon", nullptr));

    gauge->SetIcon("SpritePrefab/Taste/Lemon");
    EXPECT_EQ(gauge->tasteIcon->spriteName(), "Lemon");
    LogCapture log;
    gauge->SetIcon("SpritePrefab/Taste/Nothing");
    EXPECT_EQ(gauge->tasteIcon->spriteName(), "Lemon");
    EXPECT_TRUE(log.Contains("SpritePrefab/Taste/Nothing"));

    gauge->SetFillValue(0.35f);
    EXPECT_FLOAT_EQ(gauge->GetFillValue(), 0.35f);
    gauge->SetFillValue(1.4f);
    EXPECT_FLOAT_EQ(gauge->GetFillValue(), 1.0f) << "a pour past its time shows a full gauge";
    // Resources outlives the test, so Lemon is removed here. The checks above are EXPECT, so a
    // failed one still reaches this line.
    Resources::Clear();
}

}  // namespace
}  // namespace df
