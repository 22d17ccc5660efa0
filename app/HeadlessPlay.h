#pragma once
// What the headless commands (a run, a screenshot, a look sheet) share to set up and play a game without
// a window: one walk over their options, with the session's own taken first, and one player that moves
// the game before every tick, by a script while it lasts or else by the built-in player.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/session/AutoPlayer.h"
#include "content/session/GameSession.h"
#include "engine/input/Script.h"

namespace df {

class InterfaceScriptTargets;

// Walks a command's options: the session's (--seed, --level, --lang, --now, --ads, --set) go into
// `session`, every other one is handed out by Next() for the command to take.
class OptionWalker {
  public:
    OptionWalker(const std::vector<std::string>& args, SessionOptions& session);
    // The next option that is not the session's; false at the end, or at a bad session option (its
    // message printed, failed() true).
    bool Next();
    const std::string& option() const { return args_[i_]; }
    // The option's value, moving past it; false when the option is the last word.
    bool Value(std::string& out);
    bool failed() const { return failed_; }

  private:
    const std::vector<std::string>& args_;
    SessionOptions& session_;
    std::size_t i_ = 0;
    bool started_ = false, failed_ = false;
};

// Plays a started session: the script's input while it lasts (then none), or the built-in player.
class HeadlessPlayer {
  public:
    // By a script read from `path` (its commands already parsed).
    HeadlessPlayer(GameSession& session, std::vector<ScriptCommand> script, std::string path);
    // By the built-in player.
    HeadlessPlayer(GameSession& session, const AutoPlayOptions& play);
    ~HeadlessPlayer();

    enum class Status { Running, Done, Failed };
    // Called before every tick. Done once the script has run out or the built-in player has played its
    // levels; Failed with the reason printed on stderr.
    Status BeforeTick();
    // The exit code of a failure: the script's, or a run that could not go on.
    int failureCode() const;
    // The built-in player, when it plays.
    AutoPlayer* autoPlayer() { return auto_.get(); }

  private:
    GameSession& session_;
    std::string path_;
    std::unique_ptr<InterfaceScriptTargets> targets_;
    std::unique_ptr<ScriptPlayer> script_;
    std::unique_ptr<AutoPlayer> auto_;
};

// The script of a --script option, parsed (none for an empty path); false with the reason printed.
// Quiets the log to warnings: what follows is the run itself.
bool PrepareHeadlessRun(const std::string& scriptPath, std::optional<std::vector<ScriptCommand>>& script);

// The built-in player's options for a picture or a sheet: it watches videos only where they pay.
AutoPlayOptions PictureAutoPlay(int levels);

}  // namespace df
