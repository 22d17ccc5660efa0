#pragma once
// Scripted input: one command a line, played into the InputSystem tick by tick, so scripts drive the game
// through the same path the mouse does in the window.
//
//   wait S | tap X Y | down X Y | down | move X Y | up | hold S | click NAME [INDEX] | pick NAME SPRITE
//   touch NAME | press NAME | until PHASE [S] | quit
//   ('#' starts a comment; times in game seconds; pixels, origin bottom left, on the 750 x 1334 screen; a
//   leading byte-order mark is skipped)

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace df {

class InputSystem;

struct ScriptCommand {
    enum class Kind { Wait, Tap, Down, DownFree, Move, Up, Hold, Click, Pick, Touch, Press, Until, Quit };
    Kind kind = Kind::Wait;
    int line = 0;
    float seconds = 0;
    Vec2 position{0};
    std::string name;    // click / pick / touch / press target, until phase
    std::string sprite;  // pick
    int index = -1;      // click child index
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// The screen that script positions are given on.
inline constexpr float kScriptScreenWidth = 750, kScriptScreenHeight = 1334;

std::optional<std::vector<ScriptCommand>> ParseScript(std::string_view text, ScriptError* error);

// A name or word of a script as messages show it: at most maxBytes, cut on a character boundary.
std::string ShownName(std::string_view name, std::size_t maxBytes = 40);

// What a script needs to know about the running game.
class ScriptTargets {
  public:
    virtual ~ScriptTargets() = default;
    // The centre of the named interface object (or its child number index) once it is active,
    // interactable and at full scale; otherwise nullopt with the reason.
    virtual std::optional<Vec2> Clickable(const std::string& name, int index, std::string* whyNot) = 0;
    // The centre of the first active child of name whose first child's image shows sprite.
    virtual std::optional<Vec2> Pickable(const std::string& name, const std::string& sprite,
                                         std::string* whyNot) = 0;
    // The screen point of the active scene object called name, through the main camera, once it is in
    // front of the camera and on the screen; otherwise nullopt with the reason.
    virtual std::optional<Vec2> Touchable(const std::string& name, std::string* whyNot) {
        (void)name;
        *whyNot = "this game has no scene objects to touch";
        return std::nullopt;
    }
    virtual bool IsOverInterface(const Vec2& screenPoint) = 0;
    // The level phase as "GamePhase_Freezing", or empty outside a level.
    virtual std::string Phase() = 0;
};

class ScriptPlayer {
  public:
    enum class Status { Running, Done, Failed };

    ScriptPlayer(std::vector<ScriptCommand> commands, InputSystem& input, ScriptTargets& targets);

    // Positions of tap, down X Y and move are on the 750 x 1334 script screen; with this on they are
    // scaled to Screen's size when pushed (a window or a page whose screen is another size). Off, they
    // are pushed as written (the headless screen is the script screen).
    void ScaleToScreen(bool on) { scaleToScreen_ = on; }
    // Called once before every tick with the unscaled game time; pushes this tick's events.
    Status BeforeTick(double now);
    // "line 12: until Freezing timed out after 30 s" when failed.
    const std::string& failure() const { return failure_; }
    static constexpr float kClickWaitSeconds = 2.0f;
    static constexpr float kDefaultUntilSeconds = 30.0f;
    // A script plays at most an hour of game time in all: no wait, hold or until may ask for more, the
    // waits and holds together neither, and a script still running then fails.
    static constexpr double kMaxTotalSeconds = 3600;

  private:
    Status Fail(const ScriptCommand& c, const std::string& why);
    void Press(const Vec2& at);
    void Release();
    std::optional<Vec2> FreePoint();
    Vec2 OnScreen(const Vec2& scriptPoint) const;

    std::vector<ScriptCommand> commands_;
    InputSystem& input_;
    ScriptTargets& targets_;
    std::size_t next_ = 0;
    std::optional<double> start_;  // game time of the first tick
    bool begun_ = false;           // the current command has started
    double deadline_ = 0;          // wait/hold end, or click/until time-out
    bool releasePending_ = false;
    bool pushed_ = false;  // events went out during this call
    Vec2 pointer_{0};
    bool scaleToScreen_ = false;
    std::string failure_;
};

}  // namespace df
