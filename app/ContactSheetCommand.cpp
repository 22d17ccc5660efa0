#include "app/ContactSheetCommand.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "app/CommandLine.h"
#include "app/HeadlessGame.h"
#include "app/HeadlessPlay.h"
#include "app/TickPicture.h"
#include "content/session/AutoPlayer.h"
#include "content/session/GameSession.h"
#include "content/session/SheetMoments.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "gfx/ContactSheet.h"
#include "gfx/Screenshot.h"

namespace df {
namespace {

constexpr int kDefaultLevels = 5;
constexpr int kMaxSheetLevels = 40;
// After the last level: long enough to see the next one begin.
constexpr double kTail = 0.5;
constexpr int kThumbHeight = 150;
constexpr int kSheetWidth = 1400;

// Levels played one after another from the first, in a session of their own.
struct LevelRun {
    int first = 1, count = kDefaultLevels;
};

struct SheetOptions {
    SessionOptions session;
    std::string file;
    int width = 540, height = 960;
    std::vector<LevelRun> runs;
    std::string levelsText;  // as the title tells them
};

// "1-5,12,21,37": single levels and ranges; neighbours join one run, played in one session.
std::optional<std::vector<LevelRun>> ParseLevels(const std::string& text) {
    std::vector<int> levels;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        const std::string item = text.substr(from, comma - from);
        const std::size_t dash = item.find('-');
        int a = 0, b = 0;
        if (dash == std::string::npos) {
            if (!ParseNumber(item, a, 1, 1000000)) return std::nullopt;
            b = a;
        } else if (!ParseNumber(item.substr(0, dash), a, 1, 1000000) ||
                   !ParseNumber(item.substr(dash + 1), b, a, 1000000)) {
            return std::nullopt;
        }
        if (b - a + static_cast<int>(levels.size()) >= kMaxSheetLevels) return std::nullopt;
        for (int l = a; l <= b; ++l) levels.push_back(l);
        from = comma + 1;
    }
    std::vector<LevelRun> runs;
    for (int l : levels) {
        if (!runs.empty() && runs.back().first + runs.back().count == l)
            ++runs.back().count;
        else
            runs.push_back({l, 1});
    }
    return runs;
}

std::optional<SheetOptions> ParseOptions(const std::vector<std::string>& args) {
    SheetOptions o;
    OptionWalker walk(args, o.session);
    bool levelsGiven = false;
    while (walk.Next()) {
        const std::string& a = walk.option();
        std::string v;
        if (a == "--contact-sheet") {
            if (!walk.Value(o.file) || o.file.empty()) return BadUsage("--contact-sheet needs a PNG file");
        } else if (a == "--size") {
            if (!walk.Value(v) || !ParseSize(v, o.width, o.height))
                return BadUsage("--size takes WIDTHxHEIGHT in pixels, 16 to 4096 each, such as 540x960");
        } else if (a == "--levels") {
            auto runs = walk.Value(v) ? ParseLevels(v) : std::nullopt;
            if (!runs)
                return BadUsage("--levels takes levels and ranges such as 1-5,12,21,37 (at most " +
                                std::to_string(kMaxSheetLevels) + " levels)");
            o.runs = std::move(*runs);
            o.levelsText = v;
            levelsGiven = true;
        } else {
            return BadUsage("--contact-sheet does not take \"" + a + "\" (see --help)");
        }
    }
    if (walk.failed()) return std::nullopt;
    if (o.file.empty()) return BadUsage("--contact-sheet needs a PNG file");
    if (levelsGiven && o.session.level > 0) return BadUsage("--levels names the levels: leave out --level");
    if (!levelsGiven) {
        // Five levels from --level, else from the first.
        const int first = o.session.level > 0 ? o.session.level : 1;
        o.runs = {{first, kDefaultLevels}};
        o.levelsText = std::to_string(first) + "-" + std::to_string(first + kDefaultLevels - 1);
    }
    return o;
}

// One play of a run of levels by the built-in player, in a session started at its first level. Before
// every tick `before(time)` may look at the state the last tick left; `tick(session)` plays each tick.
// Returns the time the run ended, or nullopt with the reason printed.
template <class Before, class TickOnce>
std::optional<double> Play(GameSession& session, int levels, Before&& before, TickOnce&& tick) {
    session.Start();
    HeadlessPlayer player(session, PictureAutoPlay(levels));
    for (;;) {
        if (!before(session.time())) return std::nullopt;
        const HeadlessPlayer::Status status = player.BeforeTick();
        if (status == HeadlessPlayer::Status::Done) break;
        if (status == HeadlessPlayer::Status::Failed) return std::nullopt;
        if (!tick(session)) return std::nullopt;
    }
    const double end = session.time() + kTail;
    while (session.time() + 1e-9 < end) {
        if (!before(session.time())) return std::nullopt;
        if (!tick(session)) return std::nullopt;
    }
    if (!before(session.time())) return std::nullopt;
    return session.time();
}

// The interface's screens that are up: every shown widget that covers at least a fifth of the
// canvas (panels, cards, full-screen backdrops), by name.
void CollectScreens(const Transform& t, float canvasArea, std::string& names) {
    for (int i = 0; i < t.childCount(); ++i) {
        const Transform* child = t.GetChild(i);
        const GameObject* object = child->gameObject();
        if (!object->activeSelf()) continue;
        if (const RectTransform* rect = RectOf(*object)) {
            const Vec2 size = rect->size();
            if (size.x * size.y >= 0.2f * canvasArea) {
                names += object->name();
                names += ';';
            }
        }
        CollectScreens(*child, canvasArea, names);
    }
}

std::string ScreensUp() {
    std::string names;
    for (const Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        const Vec2 size = canvas->size();
        CollectScreens(canvas->transform(), size.x * size.y, names);
        names += '|';
    }
    return names;
}

std::string ShortPhase(const std::string& phase) {
    const std::string prefix = "GamePhase_";
    if (phase.empty()) return "between levels";
    return phase.rfind(prefix, 0) == 0 ? phase.substr(prefix.size()) : phase;
}

// Plays one run of levels twice with the same seed, once to learn the phases' times and once to draw
// them into the sheet. 0, or the exit code with the reason printed.
int DrawRun(const SheetOptions& options, const LevelRun& run, ContactSheet& sheet) {
    SessionOptions sessionOptions = options.session;
    // The first level is where a fresh store starts: it is not placed, as the default sheet never was.
    if (run.first > 1 || sessionOptions.level > 0) sessionOptions.level = run.first;

    // First play: when each phase starts and ends.
    std::vector<PhaseChange> trace;
    std::vector<double> screenChanges;
    double end = 0;
    {
        GameSession session(sessionOptions);
        std::string screens;
        const auto ended = Play(
            session, run.count,
            [&](double now) {
                std::string up = ScreensUp();
                if (up != screens) {
                    screenChanges.push_back(now);
                    screens = std::move(up);
                }
                return true;
            },
            [](GameSession& s) {
                s.Tick();
                return true;
            });
        if (!ended) return kExitCannotGoOn;
        end = *ended;
        trace = session.trace();
    }
    const std::vector<SheetMoment> moments = PickSheetMoments(trace, end, screenChanges);

    // Second play, the same in every step: the moments drawn as the play passes them.
    std::size_t next = 0;
    bool drawFailed = false;
    GameSession session(sessionOptions);
    const auto ended = Play(
        session, run.count, [](double) { return true; },
        [&](GameSession& s) {
            // A moment is the frame the window draws in the tick that ends at it.
            const double tickEnd = s.time() + 1.0 / 60.0;
            if (next >= moments.size() || moments[next].time > tickEnd + 1e-6) {
                s.Tick();
                return true;
            }
            const auto frame = TickAndDraw(s, options.width, options.height, 1);
            if (!frame) {
                drawFailed = true;
                return false;
            }
            for (; next < moments.size() && moments[next].time <= tickEnd + 1e-6; ++next) {
                const SheetMoment& m = moments[next];
                const char* why = m.kind == MomentKind::PhaseStart     ? "phase starts"
                                  : m.kind == MomentKind::ScreenChange ? "screen changes"
                                                                       : "";
                // The moments count the run's levels from 1; the sheet names the game's levels.
                const int level = run.first + std::max(m.level, 1) - 1;
                char line1[64];
                std::snprintf(line1, sizeof line1, "L%d  %.2f s  %s", level, m.time,
                              m.kind == MomentKind::PhaseStart     ? ">"
                              : m.kind == MomentKind::ScreenChange ? "#"
                                                                   : "");
                sheet.Add(*frame, line1, ShortPhase(m.phase));
                std::printf("%d t=%.3f level=%d %s%s%s\n", sheet.count(), m.time, level,
                            m.phase.empty() ? "none" : m.phase.c_str(), *why ? ", " : "", why);
            }
            return true;
        });
    if (drawFailed) {
        std::fprintf(stderr, "dessert-factory: no picture: the offscreen OpenGL context cannot be made\n");
        return kExitCannotGoOn;
    }
    if (!ended) return kExitCannotGoOn;
    if (session.trace().size() != trace.size() ||
        !std::equal(trace.begin(), trace.end(), session.trace().begin(),
                    [](const PhaseChange& a, const PhaseChange& b) {
                        return a.phase == b.phase && std::abs(a.time - b.time) < 1e-6;
                    })) {
        std::fprintf(stderr,
                     "dessert-factory: the second play went otherwise than the first (drawing must not change "
                     "the game)\n");
        return kExitCannotGoOn;
    }
    return 0;
}

}  // namespace

bool WantsContactSheet(const std::vector<std::string>& args) {
    return std::find(args.begin(), args.end(), "--contact-sheet") != args.end();
}

const char* ContactSheetUsage() {
    return "       dessert-factory --headless --contact-sheet FILE [--levels LIST | --level N]\n"
           "                                  [--lang en|cn] [--size WxH] [--seed N]\n"
           "                            the look sheet: the built-in player plays levels 1-5 (or five from\n"
           "                            --level N, or the LIST, such as 12,21,37 for a taiyaki, a McFlurry\n"
           "                            and a cone, or 1-5,12,21,37; each run of neighbours in a session of\n"
           "                            its own from that level); one PNG of numbered thumbnails of every\n"
           "                            phase, drawn at WxH (540x960)";
}

int RunContactSheet(const std::vector<std::string>& args) {
    auto options = ParseOptions(args);
    if (!options) return 1;
    if (!CanWriteFile("--contact-sheet", options->file)) return 1;
    Log::SetMinLevel(LogLevel::Warning);

    const int thumbWidth = std::max(1, kThumbHeight * options->width / options->height);
    const int columns = std::max(4, kSheetWidth / (thumbWidth + 6));
    char title[200];
    std::snprintf(title, sizeof title, "dessert-factory look sheet: levels %s, %dx%d, %s, seed %u",
                  options->levelsText.c_str(), options->width, options->height,
                  options->session.language.empty() ? "en" : options->session.language.c_str(),
                  options->session.seed);
    ContactSheet sheet(columns, thumbWidth, kThumbHeight, title);
    for (const LevelRun& run : options->runs) {
        if (const int code = DrawRun(*options, run, sheet)) return code;
    }
    const RgbaImage picture = sheet.Compose();
    if (!WritePng(options->file, picture)) {
        std::fprintf(stderr, "dessert-factory: cannot write the picture to %s\n", options->file.c_str());
        return kExitCannotGoOn;
    }
    std::printf("dessert-factory: wrote %s (%d x %d, %d thumbnails of frames drawn at %d x %d)\n",
                options->file.c_str(), picture.width, picture.height, sheet.count(), options->width,
                options->height);
    return 0;
}

}  // namespace df
