// A scene the game asks for that this build lacks: in the window the player is told, on screen and in
// their language, and taken back to the start screen with the progress kept, never left on a screen
// that waits for nothing.

#include <string>

#include "content/session/MissingSceneExit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/data/G.h"
#include "game/data/Scenes.h"
#include "game/ui/ToastManager.h"
#include "tests/scenario/ScenarioKit.h"

namespace df::testing {
namespace {

class MissingScene : public ScenarioTest {};

bool ToastShows(const std::string& text) {
    Toast* toast = ToastManager::curToast.get();
    return toast && toast->gameObject()->activeInHierarchy() && toast->toastText->text == text;
}

TEST_F(MissingScene, ThePlayerIsToldAndTakenBackToTheStartScreen) {
    const struct {
        const char* language;
        const char* notice;
    } cases[] = {{"en", "THIS PART IS NOT READY YET"}, {"cn", "这部分还没有做好"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Begin({.language = c.language, .level = 15});
        Engine& engine = session->engine();
        MissingSceneExit exit(engine);
        engine.RunTicks(5);
        ASSERT_EQ(engine.activeScene(), Scenes::INDEX_SCENE);
        for (int ask = 1; ask <= 2; ++ask) {
            SCOPED_TRACE(ask);
            // An object of the screen the player was on: gone once the start screen is built anew.
            Handle<GameObject> stale = GameObject::Create("OfTheOldScreen");
            LogCapture log;
            engine.LoadScene("SceneOfNoBuild");
            engine.RunTicks(3);
            EXPECT_FALSE(stale) << "the player was left where they were";
            EXPECT_EQ(engine.activeScene(), Scenes::INDEX_SCENE);
            EXPECT_TRUE(ToastShows(c.notice));
            EXPECT_TRUE(log.Contains("\"SceneOfNoBuild\", which is not in this build")) << "the log names it";
            EXPECT_EQ(exit.exits(), ask);
            EXPECT_EQ(store().GetInt(G::GAME_LEVEL, 0), 15) << "progress kept";
            engine.RunSeconds(MissingSceneExit::kNoticeSeconds + 1);
            EXPECT_FALSE(ToastShows(c.notice)) << "the notice goes again";
        }
    }
}

}  // namespace
}  // namespace df::testing
