/*
 * Runs the two sliding doors through one opening and one closing on simulated time. The fixture
 * builds a small canvas scene whose builder hands the doors object back through a member pointer.
 * Each test starts a move, steps the engine part way to catch the doors in motion, then steps past
 * the end to check the rest position and the hiding.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/world/Doors.h"

namespace df {
namespace {

class DoorsTest : public ::testing::Test {
  public:
    void SetUp() override {
        Screen::SetSize(750, 1334);
        Resources::Clear();
        engine = std::make_unique<Engine>();
        engine->RegisterScene("IndexScene", [this] {
            GameObject* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<Canvas>();
            GameObject* root = CreateUIObject("doors", &canvas->transform());
            doors = root->AddComponent<Doors>();
            doors->leftDoor = CreateUIObject("leftDoor", &root->transform())->AddComponent<Image>();
            doors->rightDoor = CreateUIObject("rightDoor", &root->transform())->AddComponent<Image>();
            // The doors start hidden, so Shown() being true right after Open or Close proves that
            // the call itself switched them on.
            root->SetActive(false);
        });
        engine->LoadSceneNow("IndexScene");
        engine->Tick();
    }
    void TearDown() override {
        engine.reset();
        Resources::Clear();
    }
    float X(Image* door) const { return RectOf(*door->gameObject())->anchoredPosition().x; }
    bool Shown() const { return doors->gameObject()->activeSelf(); }

    std::unique_ptr<Engine> engine;
    // Null until the scene builder has run; SetUp loads the scene before a test reads it.
    Doors* doors = nullptr;
};

TEST_F(DoorsTest, OpenSlidesApartAndHides) {
    doors->Open();
    EXPECT_TRUE(Shown());
    engine->RunSeconds(0.3f);
    EXPECT_LT(X(doors->leftDoor), 0.0f);
    EXPECT_GT(X(doors->leftDoor), -Doors::kOpenX);
    EXPECT_FLOAT_EQ(X(doors->rightDoor), -X(doors->leftDoor));
    engine->RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(X(doors->leftDoor), -Doors::kOpenX);
    EXPECT_FLOAT_EQ(X(doors->rightDoor), Doors::kOpenX);
    EXPECT_FALSE(Shown());
}

TEST_F(DoorsTest, CloseSpeedsUpAndRunsTheCallbackOnceAtTheEnd) {
    int calls = 0;
    doors->Close([&] { ++calls; });
    EXPECT_TRUE(Shown());
    // t grows by dt * (1 + t): it reaches the full second after ln 2 s, not after 1 s.
    engine->RunSeconds(0.6f);
    EXPECT_EQ(calls, 0);
    EXPECT_GT(X(doors->rightDoor), 0.0f);
    EXPECT_LT(X(doors->rightDoor), Doors::kOpenX * 0.3f) << "past 70 % at 0.6 s because it accelerates";
    // Growth by dt * (1 + t) gives t = e^s - 1: about 0.82 at 0.6 s, and past 1 at 0.75 s in
    // total, so the callback has run by then.
    engine->RunSeconds(0.15f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(X(doors->leftDoor), 0.0f);
    EXPECT_FLOAT_EQ(X(doors->rightDoor), 0.0f);
    EXPECT_FALSE(Shown());
    engine->RunSeconds(1.0f);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace df
