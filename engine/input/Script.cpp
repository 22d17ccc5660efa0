/*
 * Parses a text script of pointer commands and plays it into the input system. ParseScript checks
 * every line up front and yields either the whole command list or the first error. ScriptPlayer
 * then works through the list, with BeforeTick called once per tick: it pushes events, stays on a
 * command that is still waiting, and reports whether the script is running, done or failed. Taps
 * and clicks spread over two calls, with the release pending between them.
 */
#include "engine/input/Script.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/input/Input.h"

namespace df {
namespace {

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> out;
    // Stream extraction splits on any whitespace, so tabs, repeated spaces and the carriage return
    // of a Windows line ending all disappear.
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// A finite number in [min, max]; out is left alone otherwise.
bool Number(const std::string& s, float& out, float min, float max) {
    float value = 0;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, value);
    // The whole word must be consumed, so "1.5s" is refused. The finite test is needed because
    // from_chars accepts "nan", which would pass both range comparisons.
    if (ec != std::errc() || p != end || !std::isfinite(value) || value < min || value > max) return false;
    out = value;
    return true;
}

// Unlike Number, this may write to out and still return false: "12x" stores 12 and fails. Use out
// only on success.
bool Integer(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// A reason from the targets quotes a name of the script or two, with room for them.
constexpr std::size_t kShownReasonBytes = 160;

}  // namespace

std::string ShownName(std::string_view name, std::size_t maxBytes) {
    if (name.size() <= maxBytes) return std::string(name);
    // The byte at the cut is the first one dropped, so a continuation byte there means a character
    // would be split. For "abéd", five bytes, with a limit of 3, the cut moves back to 2 and the
    // result is "ab... (5 bytes)".
    std::size_t cut = maxBytes;
    // Back to the first byte of a UTF-8 character.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    return std::string(name.substr(0, cut)) + "... (" + std::to_string(name.size()) + " bytes)";
}

std::optional<std::vector<ScriptCommand>> ParseScript(std::string_view text, ScriptError* error) {
    using K = ScriptCommand::Kind;
    std::vector<ScriptCommand> out;
    int lineNo = 0;
    // Kept in double so that many small waits add up with little rounding error. Time spent in
    // until or waiting for a target is unknown here; BeforeTick checks the total while playing.
    double waited = 0;  // wait and hold seconds so far
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    auto fail = [&](const std::string& why) {
        // The caller may pass null when only success or failure matters.
        if (error) *error = {lineNo, why};
        return std::nullopt;
    };
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        // A hash starts a comment anywhere in the line, even inside a word, so names in a script
        // cannot contain one.
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const auto w = Words(line);
        if (w.empty()) {
            if (end == text.size()) break;
            continue;
        }
        ScriptCommand c;
        c.line = lineNo;
        const std::string& verb = w[0];
        // The number of arguments, without the verb. Each branch tests it before reading w[1] or
        // w[2].
        const std::size_t n = w.size() - 1;
        constexpr float kMaxSeconds = static_cast<float>(ScriptPlayer::kMaxTotalSeconds);
        auto seconds = [&](std::size_t at) { return Number(w[at], c.seconds, 0, kMaxSeconds); };
        auto point = [&] {
            return Number(w[1], c.position.x, 0, kScriptScreenWidth) &&
                   Number(w[2], c.position.y, 0, kScriptScreenHeight);
        };
        const std::string shownVerb = ShownName(verb);
        if (verb == "wait" || verb == "hold") {
            c.kind = verb == "wait" ? K::Wait : K::Hold;
            if (n != 1 || !seconds(1)) return fail(verb + " takes a number of seconds, 0 to 3600");
            waited += c.seconds;
            if (waited > ScriptPlayer::kMaxTotalSeconds)
                return fail(
                    "the waits and holds come to more than the 3600 s of game time a script may play");
        } else if (verb == "tap" || verb == "move" || (verb == "down" && n == 2)) {
            c.kind = verb == "tap" ? K::Tap : verb == "move" ? K::Move : K::Down;
            if (n != 2 || !point()) return fail(verb + " takes X Y in pixels, within 0..750 and 0..1334");
        } else if (verb == "down") {
            if (n != 0) return fail("down takes X Y, or nothing");
            c.kind = K::DownFree;
        } else if (verb == "up" || verb == "quit") {
            if (n != 0) return fail(verb + " takes no arguments");
            c.kind = verb == "up" ? K::Up : K::Quit;
        } else if (verb == "click") {
            c.kind = K::Click;
            if (n < 1 || n > 2) return fail("click takes NAME [INDEX]");
            c.name = w[1];
            // The count is tested first because the index is optional; without it the command
            // keeps its default index.
            if (n == 2 && (!Integer(w[2], c.index) || c.index < 0))
                return fail("click INDEX must be a number >= 0");
        } else if (verb == "pick") {
            c.kind = K::Pick;
            if (n != 2) return fail("pick takes NAME SPRITE");
            c.name = w[1];
            c.sprite = w[2];
        } else if (verb == "touch" || verb == "press") {
            c.kind = verb == "touch" ? K::Touch : K::Press;
            if (n != 1) return fail(verb + " takes NAME");
            c.name = w[1];
        } else if (verb == "until") {
            c.kind = K::Until;
            if (n < 1 || n > 2) return fail("until takes PHASE [SECONDS]");
            c.name = w[1];
            // The default goes in first, and seconds(2) overwrites it only when the given number
            // is valid.
            c.seconds = ScriptPlayer::kDefaultUntilSeconds;
            if (n == 2 && !seconds(2)) return fail("until SECONDS must be a number, 0 to 3600");
        } else {
            return fail("unknown command \"" + shownVerb + "\"");
        }
        out.push_back(std::move(c));
        if (end == text.size()) break;
    }
    return out;
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, InputSystem& input, ScriptTargets& targets)
    : commands_(std::move(commands)), input_(input), targets_(targets) {}

void ScriptPlayer::Press(const Vec2& at) {
    pushed_ = true;
    pointer_ = at;
    // The move goes ahead of the press so that the pointer is already at the target when the
    // button goes down.
    input_.Push({PointerEventKind::MouseMove, at, 0});
    input_.Push({PointerEventKind::MouseDown, at, 0});
}

void ScriptPlayer::Release() {
    pushed_ = true;
    // Releases at the last pointer position, which Press and the move command keep up to date, so
    // a drag ends where it was moved to.
    input_.Push({PointerEventKind::MouseUp, pointer_, 0});
}

ScriptPlayer::Status ScriptPlayer::Fail(const ScriptCommand& c, const std::string& why) {
    failure_ = "line " + std::to_string(c.line) + ": " + why;
    return Status::Failed;
}

Vec2 ScriptPlayer::OnScreen(const Vec2& p) const {
    if (!scaleToScreen_) return p;
    // Script coordinates refer to a fixed reference screen of 750 by 1334. On a 1500 by 2668
    // screen, the point 375, 667 becomes 750, 1334.
    return {p.x * static_cast<float>(Screen::width()) / kScriptScreenWidth,
            p.y * static_cast<float>(Screen::height()) / kScriptScreenHeight};
}

std::optional<Vec2> ScriptPlayer::FreePoint() {
    // Scan from the middle of the screen outwards for a point no interface element covers.
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // All five columns are tried on one row before the next row, so on a 750 by 1334 screen the
    // first points are 375, 667 and then 225, 667. If all 35 are covered there is no result.
    for (float fy : {0.5f, 0.4f, 0.6f, 0.3f, 0.7f, 0.2f, 0.8f})
        for (float fx : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f}) {
            const Vec2 p{w * fx, h * fy};
            if (!targets_.IsOverInterface(p)) return p;
        }
    return std::nullopt;
}

// Runs commands until one has to wait for a later tick. Commands that finish at once share a call,
// so down followed by move pushes both together; hold or wait is what puts time between them.
ScriptPlayer::Status ScriptPlayer::BeforeTick(double now) {
    using K = ScriptCommand::Kind;
    // Absorbs rounding in the summed game time, so a wait does not last one tick longer because
    // the clock reads 0.0999999 and not 0.1.
    constexpr double eps = 1e-6;
    pushed_ = false;
    // The release takes a call of its own, and the command after a tap starts only in the call
    // after that.
    if (releasePending_) {  // the second half of a tap
        Release();
        releasePending_ = false;
        return Status::Running;
    }
    if (!start_) start_ = now;
    if (next_ < commands_.size() && now - *start_ > kMaxTotalSeconds + eps)
        return Fail(commands_[next_],
                    "the script is still running after the 3600 s of game time it may play");
    while (next_ < commands_.size()) {
        const ScriptCommand& c = commands_[next_];
        // A waiting command is entered again on each call, and this flag fixes its deadline on the
        // first. A wait of 0.5 begun at time 2 ends at 2.5.
        if (!begun_) {
            begun_ = true;
            const bool waitsForTarget =
                c.kind == K::Click || c.kind == K::Pick || c.kind == K::Touch || c.kind == K::Press;
            // Commands that look up a target get a fixed time for it to appear. For the others
            // this is their own seconds, which only wait, hold and until go on to read.
            deadline_ = now + (waitsForTarget ? kClickWaitSeconds : c.seconds);
        }
        std::string why;
        switch (c.kind) {
            case K::Wait:
            case K::Hold:
                if (now + eps < deadline_) return Status::Running;
                break;
            case K::Tap:
                Press(OnScreen(c.position));
                releasePending_ = true;
                // Moves on before returning, because the pending release no longer needs the
                // command.
                ++next_;
                begun_ = false;
                return Status::Running;
            case K::Down:
                Press(OnScreen(c.position));
                break;
            case K::DownFree: {
                auto p = FreePoint();
                if (!p) return Fail(c, "no point of the screen is free of interface elements");
                Press(*p);
                break;
            }
            case K::Move:
                pointer_ = OnScreen(c.position);
                pushed_ = true;
                input_.Push({PointerEventKind::MouseMove, pointer_, 0});
                break;
            case K::Up:
                Release();
                break;
            case K::Click:
            case K::Pick: {
                auto at = c.kind == K::Click ? targets_.Clickable(c.name, c.index, &why)
                                             : targets_.Pickable(c.name, c.sprite, &why);
                if (!at) {
                    // A missing target is not yet a failure: the lookup is repeated each tick
                    // until the deadline, and the last reason given ends up in the message.
                    if (now + eps < deadline_) return Status::Running;
                    return Fail(c, (c.kind == K::Click ? "click " : "pick ") + ShownName(c.name) + ": " +
                                       ShownName(why, kShownReasonBytes));
                }
                Press(*at);
                releasePending_ = true;
                ++next_;
                begun_ = false;
                return Status::Running;
            }
            case K::Touch:
            case K::Press: {
                auto at = targets_.Touchable(c.name, &why);
                if (!at) {
                    if (now + eps < deadline_) return Status::Running;
                    return Fail(c, (c.kind == K::Touch ? "touch " : "press ") + ShownName(c.name) + ": " +
                                       ShownName(why, kShownReasonBytes));
                }
                Press(*at);
                if (c.kind == K::Press) break;  // the finger stays down for hold, move and up
                releasePending_ = true;
                ++next_;
                begun_ = false;
                return Status::Running;
            }
            case K::Until: {
                const std::string phase = targets_.Phase();
                // The prefix is optional in a script, so "Menu" and "GamePhase_Menu" wait for the
                // same phase.
                const std::string want = c.name.rfind("GamePhase_", 0) == 0 ? c.name : "GamePhase_" + c.name;
                if (phase != want) {
                    if (now + eps < deadline_) return Status::Running;
                    // Five characters of the printed number are enough here: 2.5 prints as
                    // "2.500000" and is shown as "2.500".
                    return Fail(c, "until " + ShownName(c.name) + " timed out after " +
                                       std::to_string(c.seconds).substr(0, 5) + " s (phase is " +
                                       (phase.empty() ? "none" : phase) + ")");
                }
                break;
            }
            case K::Quit:
                // Jumping to the end skips the remaining commands. If events were pushed in this
                // call, it answers Running so that they get their tick, and the next call finds
                // nothing left and answers Done.
                next_ = commands_.size();
                return pushed_ ? Status::Running : Status::Done;
        }
        ++next_;
        begun_ = false;
    }
    // Events pushed just now still get their tick.
    return pushed_ ? Status::Running : Status::Done;
}

}  // namespace df
