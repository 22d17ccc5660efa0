#include "app/ContactSheetCommand.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "app/CommandLine.h"
#include "app/HeadlessGame.h"
#include "app/TickPicture.h"
#include "content/session/AutoPlayer.h"
#include "content/session/GameSession.h"
#include "content/session/SheetMoments.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/input/Input.h"
#include "gfx/ContactSheet.h"
#include "gfx/Screenshot.h"

namespace df {
namespace {

constexpr int kLevels = 5;
// After the last level: long enough to see the next one begin.
constexpr double kTail = 0.5;
constexpr int kThumbHeight = 150;
constexpr int kSheetWidth = 1400;

struct SheetOptions {
    SessionOptions session;
    std::string file;
    int width = 540, height = 960;
};

std::optional<SheetOptions> ParseOptions(const std::vector<std::string>& args) {
    SheetOptions o;
    auto bad = [](const std::string& why) -> std::optional<SheetOptions> {
        PrintUsageError(why);
        return std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (const OptionResult shared = TakeSessionOption(args, i, o.session);
            shared != OptionResult::NotMine) {
            if (shared == OptionResult::Bad) return std::nullopt;
            continue;
        }
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--contact-sheet") {
            if (!hasValue || args[i + 1].empty()) return bad("--contact-sheet needs a PNG file");
            o.file = args[++i];
        } else if (a == "--size") {
            if (!hasValue || !ParseSize(args[++i], o.width, o.height))
                return bad("--size takes WIDTHxHEIGHT in pixels, 16 to 4096 each, such as 540x960");
        } else {
            return bad("--contact-sheet does not take \"" + a + "\" (see --help)");
        }
    }
    return o;
}

// One play of the five levels by the built-in player. Before every tick `before(time)` may look at
// the state the last tick left; `tick(session)` plays each tick. Returns the time the run ended, or
// nullopt with the reason printed.
template <class Before, class TickOnce>
std::optional<double> Play(GameSession& session, Before&& before, TickOnce&& tick) {
    AutoPlayOptions options;
    options.levels = kLevels;
    AutoPlayer player(session, options);
    session.Start();
    for (;;) {
        if (!before(session.time())) return std::nullopt;
        const AutoPlayer::Status status = player.BeforeTick();
        if (status == AutoPlayer::Status::Done) break;
        if (status == AutoPlayer::Status::Failed) {
            std::fprintf(stderr, "dessert-factory: the built-in player stopped at t=%.3f: %s\n", session.time(),
                         player.failure().c_str());
            return std::nullopt;
        }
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

}  // namespace

bool WantsContactSheet(const std::vector<std::string>& args) {
    return std::find(args.begin(), args.end(), "--contact-sheet") != args.end();
}

const char* ContactSheetUsage() {
    return "       dessert-factory --headless --contact-sheet FILE [--lang en|cn] [--size WxH] [--seed N]\n"
           "                            the built-in player plays the first five levels; one PNG of\n"
           "                            numbered thumbnails of every phase, drawn at WxH (540x960)";
}

int RunContactSheet(const std::vector<std::string>& args) {
    auto options = ParseOptions(args);
    if (!options) return 1;
    Log::SetMinLevel(LogLevel::Warning);

    // First play: when each phase starts and ends.
    std::vector<PhaseChange> trace;
    std::vector<double> screenChanges;
    double end = 0;
    {
        GameSession session(options->session);
        std::string screens;
        const auto ended = Play(session, [&](double now) {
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

    const int thumbWidth = std::max(1, kThumbHeight * options->width / options->height);
    const int columns = std::max(4, kSheetWidth / (thumbWidth + 6));
    char title[160];
    std::snprintf(title, sizeof title, "dessert-factory look sheet: levels 1-%d, %dx%d, %s, seed %u",
                  kLevels, options->width, options->height,
                  options->session.language.empty() ? "en" : options->session.language.c_str(),
                  options->session.seed);
    ContactSheet sheet(columns, thumbWidth, kThumbHeight, title);

    // Second play, the same in every step: the moments drawn as the play passes them.
    std::size_t next = 0;
    bool drawFailed = false;
    GameSession session(options->session);
    const auto ended = Play(
        session, [](double) { return true; },
        [&](GameSession& s) {
            // A moment is the frame the window draws in the tick that ends at it.
            const double tickEnd = s.time() + 1.0 / 60.0;
            if (next >= moments.size() || moments[next].time > tickEnd + 1e-6) {
                s.Tick();
                return true;
            }
            const auto frame = TickAndDraw(s, options->width, options->height, 1);
            if (!frame) {
                drawFailed = true;
                return false;
            }
            for (; next < moments.size() && moments[next].time <= tickEnd + 1e-6; ++next) {
                const SheetMoment& m = moments[next];
                const char* why = m.kind == MomentKind::PhaseStart     ? "phase starts"
                                  : m.kind == MomentKind::ScreenChange ? "screen changes"
                                                                       : "";
                char line1[64];
                std::snprintf(line1, sizeof line1, "L%d  %.2f s  %s", m.level, m.time,
                              m.kind == MomentKind::PhaseStart     ? ">"
                              : m.kind == MomentKind::ScreenChange ? "#"
                                                                   : "");
                sheet.Add(*frame, line1, ShortPhase(m.phase));
                std::printf("%d t=%.3f level=%d %s%s%s\n", sheet.count(), m.time, m.level,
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
