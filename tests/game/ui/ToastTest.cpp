/*
 * Drives the toast through a real engine and checks what a player would see over time. A test
 * calls ToastManager::Show, advances the clock with Run or Tick, then reads the current toast back
 * through the static ToastManager::curToast. SetUp loads IndexScene, whose canvas already holds a
 * toast; later tests switch to scenes that lack a toast, a canvas or both. Show has to come before
 * the alpha and text checks, because those read the object it picked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/ui/ToastTemplate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Messages.h"
#include "game/ui/Toast.h"
#include "game/ui/ToastManager.h"

namespace df {
namespace {

class ToastTest : public ::testing::Test {
  public:
    void SetUp() override {
        Screen::SetSize(750, 1334);
        Resources::Clear();
        engine = std::make_unique<Engine>();
        // Two screens that can show a toast, each with its own "Canvas/Toast" over a button row.
        for (const char* scene : {"IndexScene", "ShopScene"}) {
            // The lambda runs later, when the scene loads, so it copies the pointer; that stays
            // valid because both names are string literals.
            engine->RegisterScene(scene, [scene] {
                GameObject* canvas = GameObject::Create("Canvas");
                canvas->AddComponent<Canvas>();
                BuildToast(canvas->transform());
                // Added after the toast, so the toast is not the last child until something moves
                // it there; the draw-order test depends on this.
                CreateUIObject(std::string(scene) + "Buttons", &canvas->transform());
            });
        }
        engine->LoadSceneNow("IndexScene");
        engine->Tick();
    }
    void TearDown() override {
        // The engine goes first, while the resources its scenes may use still exist.
        engine.reset();
        Resources::Clear();
    }

    Toast* Shown() const { return ToastManager::curToast.get(); }
    bool Visible() const { return Shown() && Shown()->gameObject()->activeInHierarchy(); }
    // Dereferences the current toast without a check, so call it only once a toast has been
    // prepared or shown.
    float BgAlpha() const { return Shown()->toastBg->color.a; }
    void Run(float seconds) { engine->RunSeconds(seconds); }

    std::unique_ptr<Engine> engine;
};

// A one-second toast takes about 1.4 s because the fades come on top of the hold: part-way in at
// 0.1 s, opaque at 0.3 s, fading at 1.3 s and hidden at 1.45 s.
TEST_F(ToastTest, TheNoAdsToastStaysAboutOnePointFourSeconds) {
    ToastManager::Show(Messages::NO_ADS, 1);
    ASSERT_TRUE(Visible());
    EXPECT_EQ(Shown()->toastText->text, "No ads now, try later :(");
    EXPECT_EQ(Shown()->gameObject()->transform().parent()->gameObject()->name(), "Canvas");

    Run(0.1f);
    EXPECT_GT(BgAlpha(), 0.2f);
    EXPECT_LT(BgAlpha(), 0.8f);
    Run(0.2f);
    EXPECT_FLOAT_EQ(BgAlpha(), 1.0f);
    Run(1.0f);  // 1.3 s
    EXPECT_TRUE(Visible());
    EXPECT_LT(BgAlpha(), 1.0f) << "fading out";
    Run(0.15f);  // 1.45 s
    EXPECT_FALSE(Visible());
    // Reading the alpha still works here because a finished toast is deactivated, not destroyed.
    EXPECT_NEAR(BgAlpha(), 0.0f, 1e-6f);
}

TEST_F(ToastTest, OnlyTheBackgroundFades) {
    // Prepare makes the toast available without showing it, so the text colour can be noted before
    // a fade starts.
    Text* text = ToastManager::Prepare() ? ToastManager::curToast->toastText.get() : nullptr;
    ASSERT_TRUE(text);
    const Color textColor = text->color;
    ToastManager::Show("hello", 0.5f);
    Run(0.05f);
    EXPECT_LT(BgAlpha(), 0.5f);
    EXPECT_EQ(text->color, textColor);
    EXPECT_EQ(text->text, "hello");
    const Color bg = Shown()->bgColor;
    EXPECT_FLOAT_EQ(Shown()->toastBg->color.r, bg.r);
    EXPECT_FLOAT_EQ(Shown()->toastBg->color.b, bg.b);
    Run(1.0f);
    EXPECT_EQ(text->color, textColor);
}

TEST_F(ToastTest, TheToastIsDrawnAboveEverythingUnderTheCanvas) {
    ToastManager::Show("on top", 1);
    const Transform& toast = Shown()->transform();
    EXPECT_EQ(toast.GetSiblingIndex(), toast.parent()->childCount() - 1);
}

TEST_F(ToastTest, AfterASceneChangeTheNewScenesToastIsShown) {
    ToastManager::Show("first", 1);
    // Keeps its own handle to the old toast, so the check below does not depend on what curToast
    // refers to after the change.
    const Handle<Toast> first = ToastManager::curToast;
    engine->LoadScene("ShopScene");
    engine->Tick();
    ASSERT_FALSE(first) << "the old scene's toast died with it";

    ToastManager::Show("second", 1);
    ASSERT_TRUE(Visible());
    EXPECT_EQ(Shown()->toastText->text, "second");
    // Both scenes name their canvas "Canvas", so the sibling button row is what tells the new one
    // apart.
    EXPECT_TRUE(Shown()->transform().parent()->Find("ShopSceneButtons"));
}

TEST_F(ToastTest, ASecondToastReplacesTheTextAndGetsItsFullTime) {
    ToastManager::Show("first", 1);
    Run(0.8f);
    ToastManager::Show("second", 1);
    EXPECT_EQ(Shown()->toastText->text, "second");
    EXPECT_FLOAT_EQ(BgAlpha(), 1.0f) << "no blink between the two";
    Run(0.8f);  // the first one would have gone by now
    EXPECT_TRUE(Visible());
    EXPECT_FLOAT_EQ(BgAlpha(), 1.0f);
    // 0.8 + 0.45 = 1.25 s is enough here, not 1.4 s: the background was already opaque, so the
    // second toast spends no time fading in.
    Run(0.45f);  // 1.25 s after the second
    EXPECT_FALSE(Visible());
}

TEST_F(ToastTest, AToastDuringTheFadeOutFadesBackInFromWhereItIs) {
    ToastManager::Show("first", 0.2f);
    Run(0.5f);  // fading out
    const float alpha = BgAlpha();
    ASSERT_GT(alpha, 0.0f);
    ASSERT_LT(alpha, 1.0f);
    ToastManager::Show("second", 0.2f);
    // A single tick, so a fade restarted from zero would still be below the earlier alpha and fail
    // the check.
    engine->Tick();
    EXPECT_GE(BgAlpha(), alpha);
}

TEST_F(ToastTest, ACanvasWithoutAToastGetsOneFromTheTemplate) {
    RegisterToastTemplate();
    engine->RegisterScene("LuckScene", [] { GameObject::Create("Canvas")->AddComponent<Canvas>(); });
    engine->LoadScene("LuckScene");
    engine->Tick();
    ToastManager::Show("made", 1);
    ASSERT_TRUE(Visible());
    EXPECT_EQ(Shown()->gameObject()->name(), "Toast");
    EXPECT_EQ(Shown()->transform().parent()->gameObject(), GameObject::Find("Canvas"));
}

TEST_F(ToastTest, ASceneWithoutACanvasGetsOneForTheToast) {
    RegisterToastTemplate();
    engine->RegisterScene("Bare", [] { GameObject::Create("Level"); });
    engine->LoadScene("Bare");
    engine->Tick();
    ToastManager::Show("made", 1);
    ASSERT_TRUE(Visible());
    EXPECT_TRUE(Shown()->gameObject()->GetComponentInParent<Canvas>());
}

TEST_F(ToastTest, WithNothingToShowItOnItSaysSo) {
    engine->RegisterScene("Bare", [] { GameObject::Create("Level"); });
    engine->LoadScene("Bare");
    engine->Tick();
    // Must exist before Show is called, or the message would be logged before anything captures
    // it.
    LogCapture log;
    ToastManager::Show("lost", 1);
    EXPECT_FALSE(ToastManager::curToast);
    EXPECT_TRUE(log.Contains("Toast"));
    EXPECT_FALSE(GameObject::Find("Canvas")) << "no empty canvas is left behind";
}

}  // namespace
}  // namespace df
