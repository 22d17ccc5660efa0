// What a player sees between and over the level's steps: hint texts that read on the scene behind
// them, and screens that follow one another without a dark or empty frame. Played through the real
// input path from scripts, drawn as the window draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/session/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/Script.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InterfaceLookup.h"
#include "engine/ui/InterfaceScriptTargets.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gfx/PngWriter.h"
#include "gfx/Screenshot.h"
#include "tests/render/ScriptedLevel.h"

namespace df::test {
namespace {

// Relative luminance of an sRGB pixel, as contrast ratios are defined on it.
double Luminance(const std::uint8_t* p) {
    auto linear = [](std::uint8_t v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2]);
}

double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// A scripted level played in one session; pictures at the window's size.
class ScreensLook : public testing::Test {
  protected:
    void Start(const std::string& script) {
        level_ = std::make_unique<ScriptedLevel>(SessionOptions{}, script);
    }
    void TearDown() override { level_.reset(); }
    GameSession& session() { return level_->session(); }
    // One tick through the script; false once the script failed.
    bool Step(bool render = false) {
        if (level_->player().BeforeTick(session().time()) == ScriptPlayer::Status::Failed) {
            ADD_FAILURE() << "the script failed at " << level_->player().failure();
            return false;
        }
        session().Tick(render);
        return true;
    }
    // One tick whose render stage draws the frame at w x h, as the window draws it; empty when the
    // script failed or no picture could be made.
    RgbaImage StepAndDraw(int w, int h) {
        Engine& engine = session().engine();
        RgbaImage picture;
        const int hook = engine.AddHook(FrameStage::Render, [&](float) {
            const int playWidth = Screen::width(), playHeight = Screen::height();
            Screen::SetSize(w, h);
            picture = RenderToImage(engine, 1).value_or(RgbaImage{});
            Screen::SetSize(playWidth, playHeight);
        });
        const bool ok = Step(true);
        engine.RemoveHook(hook);
        return ok ? picture : RgbaImage{};
    }
    bool PlayUntil(const std::function<bool()>& done, double limit) {
        while (!done()) {
            if (session().time() > limit) {
                ADD_FAILURE() << "not reached by t=" << limit;
                return false;
            }
            if (!Step()) return false;
        }
        return true;
    }
    RgbaImage Draw() { return level_->Draw(4); }

    std::unique_ptr<ScriptedLevel> level_;
};

// The contrast between a text's letters and what touches them on the picture: the letters are found
// by drawing the frame again with only the letters' colour changed (so they are found on a scene of
// their own colour too, where hiding the text would not tell them from the scene); the letters are
// those in the text's colour, their surround the pixels two to three pixels outside the letters (past
// the soft edge). The brightest tenth of the surround counts, so a rim that leaves gaps fails.
double TextContrast(const RgbaImage& shown, const RgbaImage& recoloured, const Color& colour) {
    const int w = shown.width, h = shown.height;
    std::vector<char> letter(static_cast<std::size_t>(w) * h, 0);
    const std::uint8_t want[3] = {static_cast<std::uint8_t>(colour.r * 255), static_cast<std::uint8_t>(colour.g * 255),
                                  static_cast<std::uint8_t>(colour.b * 255)};
    int letters = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = shown.At(x, y);
            const std::uint8_t* q = recoloured.At(x, y);
            const bool changed = std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 30;
            const bool inColour = std::abs(p[0] - want[0]) + std::abs(p[1] - want[1]) + std::abs(p[2] - want[2]) < 40;
            if (changed && inColour) {
                letter[static_cast<std::size_t>(y) * w + x] = 1;
                ++letters;
            }
        }
    if (letters < 50) return 0;
    auto isLetter = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && letter[static_cast<std::size_t>(y) * w + x];
    };
    std::vector<double> around;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (isLetter(x, y)) continue;
            bool near = false, touching = false;
            for (int dy = -3; dy <= 3 && !touching; ++dy)
                for (int dx = -3; dx <= 3; ++dx) {
                    if (!isLetter(x + dx, y + dy)) continue;
                    if (std::max(std::abs(dx), std::abs(dy)) <= 1) {
                        touching = true;
                        break;
                    }
                    near = true;
                }
            if (near && !touching) around.push_back(Luminance(shown.At(x, y)));
        }
    if (around.empty()) return 0;
    std::sort(around.begin(), around.end());
    const double brightSurround = around[around.size() * 9 / 10];
    const double text = Luminance(want);
    return Contrast(text, brightSurround);
}

TEST_F(ScreensLook, TheSqueezeHintReadsOnTheSceneBehindIt) {
    Start("popsicle_level.txt");
    ASSERT_TRUE(PlayUntil([] { return GameSession::Phase() == "GamePhase_PourWater"; }, 12));
    GameObject* prompt = InterfaceLookup::Find("HoldToOpen");
    ASSERT_NE(prompt, nullptr);
    ASSERT_TRUE(prompt->activeInHierarchy());
    Text* text = prompt->transform().GetChild(0)->gameObject()->GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    ASSERT_FALSE(text->text.empty());
    // Its first frames, before the script's finger goes down and the hint leaves.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Step());
    ASSERT_TRUE(prompt->activeInHierarchy());
    const Color colour = text->color;
    const RgbaImage shown = Draw();
    text->color = Color(1.0f - colour.r, 1.0f - colour.g, 1.0f - colour.b, colour.a);
    const RgbaImage recoloured = Draw();
    text->color = colour;
    const double contrast = TextContrast(shown, recoloured, colour);
    EXPECT_GE(contrast, 4.5) << "\"" << text->text << "\" reads at " << contrast << " : 1";
}

// A widget's box on the screen, in pixels, at its current scale.
struct ScreenBox {
    Vec2 centre, half;
    bool Overlaps(const ScreenBox& o) const {
        return std::abs(centre.x - o.centre.x) < half.x + o.half.x &&
               std::abs(centre.y - o.centre.y) < half.y + o.half.y;
    }
};

ScreenBox BoxOf(const GameObject& object, float extraScale = 1.0f) {
    Canvas::ForceUpdateCanvases();
    const RectTransform* rect = RectOf(object);
    const Canvas* canvas = Canvas::RootCanvasOf(object);
    const Vec3 scale = object.transform().localScale();
    const float k = (canvas ? canvas->scaleFactor() : 1.0f) * extraScale;
    return {rect->ScreenCenter(), rect->size() * 0.5f * Vec2(scale.x, scale.y) * k};
}

// The pour prompt and the taste markers under the mould are up together: the prompt, at the top of
// its pulse, must leave every marker uncovered.
TEST_F(ScreensLook, TheSqueezeHintLeavesTheTasteMarkersUncovered) {
    Start("popsicle_level.txt");
    ASSERT_TRUE(PlayUntil([] { return GameSession::Phase() == "GamePhase_PourWater"; }, 12));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Step());
    GameObject* prompt = InterfaceLookup::Find("HoldToOpen");
    GameObject* markers = InterfaceLookup::Find("TasteInstructionParent");
    ASSERT_NE(prompt, nullptr);
    ASSERT_NE(markers, nullptr);
    ASSERT_TRUE(prompt->activeInHierarchy());
    const ScreenBox hint = BoxOf(*prompt->transform().GetChild(0)->gameObject(), 1.1f);
    int shown = 0;
    for (Transform* marker : markers->transform().children()) {
        if (!marker->gameObject()->activeInHierarchy()) continue;
        ++shown;
        EXPECT_FALSE(hint.Overlaps(BoxOf(*marker->gameObject())))
            << "the prompt at y=" << hint.centre.y << " covers the marker at y=" << BoxOf(*marker->gameObject()).centre.y;
    }
    EXPECT_GT(shown, 0) << "no taste marker is up at the pour";
}

// The mean brightness of a picture, 0 (black) to 1 (white).
double MeanBrightness(const RgbaImage& image) {
    double sum = 0;
    for (std::size_t i = 0; i < image.pixels.size(); i += 4)
        sum += (0.299 * image.pixels[i] + 0.587 * image.pixels[i + 1] + 0.114 * image.pixels[i + 2]) / 255.0;
    return sum / (static_cast<double>(image.pixels.size()) / 4);
}

// From the result panel through the unlock card to the next level, every frame the window would draw:
// a panel dims the table, but the screen never goes dark or empty in between, and no card grows past
// the screen's sides as it pops in. The floor sits below
// the dimmest screen the level shows on purpose (the shaded backdrop as the unlock card grows in,
// 0.42) and above the dark frames this guards against (the unlit cloth under a tiny card measured
// 0.26, the shade dropping at once over the guest 0.34).
TEST_F(ScreensLook, NoFrameBetweenTheResultAndTheNextLevelIsDark) {
    constexpr double kFloor = 0.35;
    Start("level_end.txt");
    ASSERT_TRUE(PlayUntil(
        [] {
            GameObject* result = InterfaceLookup::Find("ResultPanel");
            return result && result->activeInHierarchy();
        },
        40));
    double darkest = 1;
    double darkestAt = 0;
    // The cards' widest reach on the session's screen, as they pop in.
    float widest = 0;
    const float screenWidth = static_cast<float>(Screen::width());
    bool nextLevel = false;
    const double limit = session().time() + 20;
    int frames = 0;
    while (session().time() < limit) {
        // Small pictures: brightness needs no detail, and every tick is drawn.
        const RgbaImage frame = StepAndDraw(135, 240);
        ASSERT_GT(frame.width, 0);
        ++frames;
        const double b = MeanBrightness(frame);
        if (b < darkest) {
            darkest = b;
            darkestAt = session().time();
        }
        for (const char* card : {"ResultPanel", "unlockPanel"}) {
            GameObject* shown = InterfaceLookup::Find(card);
            if (!shown || !shown->activeInHierarchy()) continue;
            Vec2 corners[4];
            RectOf(*shown)->GetScreenCorners(corners);
            widest = std::max({widest, -corners[0].x, corners[2].x - screenWidth});
        }
        if (GameSession::Phase() == "GamePhase_Prepare" && session().time() > darkestAt) nextLevel = true;
        if (nextLevel && level_->player().BeforeTick(session().time()) == ScriptPlayer::Status::Done) break;
    }
    EXPECT_TRUE(nextLevel) << "the next level did not start";
    EXPECT_GT(frames, 120);
    EXPECT_GE(darkest, kFloor) << "the darkest frame, at t=" << darkestAt << ", has a mean brightness of "
                               << darkest;
    EXPECT_LE(widest, 0.0f) << "a card grows " << widest << " pixels past the screen's edge";
}

}  // namespace
}  // namespace df::test
