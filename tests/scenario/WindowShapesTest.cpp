// Every food line played by the built-in player, looked at in the three window shapes of the look
// sheets: a text or a button that has come to rest is wholly on the screen or wholly off it (waiting
// to slide in), never cut by an edge.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "tests/scenario/ScenarioKit.h"

namespace df::testing {
namespace {

struct Shape {
    int width, height;
};
constexpr Shape kShapes[] = {{540, 960}, {768, 1024}, {1080, 2340}};

struct Box {
    Vec2 min, max;
    bool operator==(const Box& o) const { return min == o.min && max == o.max; }
};

// The shown texts and buttons of the interface, by their path, in screen pixels.
void Collect(const Transform& t, const std::string& path, std::map<std::string, Box>& out) {
    for (int i = 0; i < t.childCount(); ++i) {
        const Transform* child = t.GetChild(i);
        const GameObject* object = child->gameObject();
        if (!object->activeSelf()) continue;
        const std::string name = path + "/" + object->name();
        const Text* text = object->GetComponent<Text>();
        const bool shows =
            (text && !text->text.empty() && text->color.a > 0) || object->GetComponent<Button>();
        if (const RectTransform* rect = RectOf(*object); rect && shows && child->lossyScale().x > 0.5f) {
            Vec2 corners[4];
            rect->GetScreenCorners(corners);
            Box box{corners[0], corners[0]};
            for (const Vec2& c : corners) box.min = glm::min(box.min, c), box.max = glm::max(box.max, c);
            out[name] = box;
        }
        Collect(*child, name, out);
    }
}

std::map<std::string, Box> Widgets() {
    Canvas::ForceUpdateCanvases();
    std::map<std::string, Box> out;
    for (const Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) Collect(canvas->transform(), "", out);
    return out;
}

class WindowShapesTest : public ScenarioTest, public ::testing::WithParamInterface<int> {};

TEST_P(WindowShapesTest, WhatHasComeToRestIsWhollyOnTheScreenOrWhollyOff) {
    SessionOptions options;
    options.fresh = true;
    options.level = GetParam();
    Begin(options);
    const int width = Screen::width(), height = Screen::height();
    AutoPlayOptions play;
    play.levels = 1;
    AutoPlayer player(*session, play);
    // Looked at every half second; a widget is at rest when it stands where it stood half a second ago.
    std::map<std::string, Box> before[std::size(kShapes)];
    std::vector<std::string> cut;
    double next = 0;
    AutoPlayer::Status status;
    while ((status = player.BeforeTick()) == AutoPlayer::Status::Running) {
        session->Tick();
        if (session->time() < next) continue;
        next = session->time() + 0.5;
        for (std::size_t s = 0; s < std::size(kShapes); ++s) {
            Screen::SetSize(kShapes[s].width, kShapes[s].height);
            std::map<std::string, Box> now = Widgets();
            for (const auto& [name, box] : now) {
                const auto was = before[s].find(name);
                if (was == before[s].end() || !(was->second == box)) continue;
                const float w = static_cast<float>(kShapes[s].width),
                            h = static_cast<float>(kShapes[s].height);
                const bool inside =
                    box.min.x >= -1 && box.min.y >= -1 && box.max.x <= w + 1 && box.max.y <= h + 1;
                const bool outside =
                    box.max.x <= 1 || box.min.x >= w - 1 || box.max.y <= 1 || box.min.y >= h - 1;
                if (!inside && !outside && cut.size() < 10)
                    cut.push_back(name + " at " + std::to_string(kShapes[s].width) + "x" +
                                  std::to_string(kShapes[s].height) + ", t=" +
                                  std::to_string(session->time()) + " (" + GameSession::Phase() + ")");
            }
            before[s] = std::move(now);
        }
        Screen::SetSize(width, height);
        Canvas::ForceUpdateCanvases();
    }
    ASSERT_EQ(status, AutoPlayer::Status::Done) << player.failure();
    EXPECT_GT(session->time(), 20.0) << "the level was played";
    for (const std::string& c : cut) ADD_FAILURE() << c << " is cut by the screen's edge";
}

// The first taiyaki, the first McFlurry, a cone with toppings and the first popsicle.
INSTANTIATE_TEST_SUITE_P(FoodLines, WindowShapesTest, ::testing::Values(1, 12, 21, 37),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace df::testing
