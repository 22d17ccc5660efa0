#pragma once
// A scene the game asks for that this build lacks leaves the player on a screen that waits for nothing
// (the engine stays where it was). In the window the game says so, in the log with the scene's name and
// on screen in the player's language, and goes back to the start screen, where the progress is kept.
// Headless runs stop with the reason instead (the built-in player reports it).

#include <string>

namespace df {

class Engine;

class MissingSceneExit {
  public:
    // The on-screen text's key in the language tables.
    static inline const std::string kNoticeKey = "THIS PART IS NOT READY YET";
    static constexpr float kNoticeSeconds = 3.0f;

    explicit MissingSceneExit(Engine& engine);
    ~MissingSceneExit();
    MissingSceneExit(const MissingSceneExit&) = delete;
    MissingSceneExit& operator=(const MissingSceneExit&) = delete;

    // How many times the game has been led back.
    int exits() const { return exits_; }

  private:
    void Watch();

    Engine& engine_;
    int hook_ = -1;
    int exits_ = 0;
    bool noticeDue_ = false;
};

}  // namespace df
