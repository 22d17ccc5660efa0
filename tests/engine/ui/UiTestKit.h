/*
 * Shared base for the interface tests: it sets up the engine and canvas, builds widgets and turns
 * gestures into engine ticks. Each pushed event is followed by a tick, so a test can check the
 * result on the next line.
 */
#pragma once
// A fresh engine with one canvas on the headless screen, and the gestures a finger or the mouse makes.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace df::testing {

class UiTest : public ::testing::Test {
  public:
    void SetUp() override {
        // The size is set before the canvas exists, and kCentre is half of it; a test that changes
        // the size can no longer use kCentre as the middle.
        Screen::SetSize(750, 1334);
        engine = std::make_unique<Engine>();
        canvas = MakeCanvas("Canvas");
    }
    void TearDown() override {
        // The engine goes first, and canvas must not be used after this. The size is then
        // restored, since Screen is static and some tests change it.
        engine.reset();
        Screen::SetSize(750, 1334);
    }

    Canvas* MakeCanvas(const std::string& name, int sortOrder = 0) {
        GameObject* go = GameObject::Create(name);
        Canvas* c = go->AddComponent<Canvas>();
        c->sortOrder = sortOrder;
        return c;
    }
    Transform* root() { return &canvas->transform(); }

    GameObject* MakeImage(const std::string& name, Transform* parent, Vec2 pos, Vec2 size) {
        GameObject* go = CreateUIObject(name, parent, size);
        go->AddComponent<Image>();
        RectOf(*go)->SetAnchoredPosition(pos);
        return go;
    }
    // A button whose clicks are counted in *clicks.
    Button* MakeButton(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, int* clicks) {
        // The button sits on the same object as its image, and the image is what the pointer hits.
        GameObject* go = MakeImage(name, parent, pos, size);
        Button* b = go->AddComponent<Button>();
        // Only the pointer is kept, so the counter must live as long as the button can be clicked.
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    void Push(PointerEventKind kind, Vec2 p, int id = 0) {
        engine->input().Push({kind, p, id});
        engine->Tick();
    }
    // Press and release fall in two separate frames; to put several events in one frame, push them
    // on the engine's input directly.
    void Tap(Vec2 p, int finger = 0) {
        Push(PointerEventKind::TouchDown, p, finger);
        Push(PointerEventKind::TouchUp, p, finger);
    }
    bool OverUi(int finger) { return EventSystem::current()->IsPointerOverGameObject(finger); }

    std::unique_ptr<Engine> engine;
    Canvas* canvas = nullptr;
};

// The centre of the headless screen.
inline constexpr Vec2 kCentre{375.0f, 667.0f};

}  // namespace df::testing
