/*
 * Plays one cone level without a window and saves the cream tube's mesh as it stands when the play
 * stops. The parsed options are first checked against the game data and the output path, so a
 * wrong level or an unwritable file is refused before any play. The built-in player and the
 * session then take turns, one BeforeTick to one Tick, until the asked time or the finished
 * spiral. What the level really became is checked once more before the mesh is written.
 */
#include "app/ExportObjCommand.h"

#include <cstdio>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/HeadlessGame.h"
#include "content/session/AutoPlayer.h"
#include "content/session/GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/DataCenter.h"
#include "game/data/DataError.h"
#include "game/data/G.h"
#include "game/data/GameData.h"
#include "game/data/GameTypes.h"
#include "game/foods/McEmitterSetting.h"
#include "game/foods/SpiralCream.h"
#include "game/foods/VoskCurvedLine3D.h"
#include "game/level/GameManager.h"
#include "game/world/GameScene.h"

namespace df {
namespace {

// Level 0 stands for not given, which works because --level accepts 1 and up. An empty at means to
// play until the spiral is complete. The session's own level is filled in just before the play.
struct ExportOptions {
    SessionOptions session;
    int level = 0;
    std::optional<double> at;
    std::string file;
};

std::optional<ExportOptions> ParseOptions(const std::vector<std::string>& args) {
    ExportOptions o;
    auto bad = [](const std::string& why) -> std::optional<ExportOptions> {
        PrintUsageError(why);
        return std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--seed") {
            // TakeSessionOption steps i past the value itself, so there is no ++i here as in the
            // branches below. Of the session options just --seed is passed on; --lang or --ads
            // ends in the refusal further down.
            if (TakeSessionOption(args, i, o.session) == OptionResult::Bad) return std::nullopt;
        } else if (a == "--level") {
            if (!hasValue || !ParseNumber(args[i + 1], o.level, 1, 1000000))
                return bad("--level needs a level number, 1 or more");
            ++i;
        } else if (a == "--at") {
            double at = 0;
            if (!hasValue || !ParseNumber(args[i + 1], at, 0.0, kMaxPlaySeconds))
                return bad("--at needs a game time in seconds, 0 to 3600");
            o.at = at;
            ++i;
        } else if (!a.empty() && a[0] == '-') {
            return bad("export-obj does not take \"" + a + "\" (see --help)");
        } else if (o.file.empty()) {
            o.file = a;
        } else {
            return bad("export-obj writes one file, not \"" + o.file + "\" and \"" + a + "\"");
        }
    }
    if (o.level == 0) return bad("export-obj needs --level N (a cone level)");
    if (o.file.empty()) return bad("export-obj needs the OBJ file to write");
    return o;
}

// The cone's dispensing machine of the running level, or null outside a cone level.
McEmitterSetting* ConeMachine() {
    // The curve is part of the test, so a non-null result can be followed to GetCurvedLine()
    // without another check.
    GameScene* scene = GameScene::instance;
    if (!scene || !scene->mcEmitterMachine) return nullptr;
    McEmitterSetting* machine = scene->mcEmitterMachine->GetComponent<McEmitterSetting>();
    return machine && machine->spiralCream && machine->spiralCream->GetCurvedLine() ? machine : nullptr;
}

// The food level n is played with from a fresh store: a reward level at n (the first of the table,
// none granted yet) replaces the global level's food, as the level scene decides it.
int LevelFood(const GameData& gd, const GlobalLevelData& global) {
    // The first matching row wins: if two reward rows name level 12, the earlier one's type is
    // used.
    for (const RewardLevel& r : gd.rewardLevel) {
        if (r.rLevel == global.id) return r.type;
    }
    return global.type;
}

const char* FoodName(int type) {
    // The type is a plain number from the data and may match no case, so the fallback stands after
    // the switch.
    switch (static_cast<TargetFood>(type)) {
        case TargetFood::Popsicle: return "popsicle";
        case TargetFood::SnapperBake: return "taiyaki";
        case TargetFood::McFlurry: return "McFlurry";
        case TargetFood::ConeIceCream: return "cone";
    }
    return "unknown food's";
}

}  // namespace

const char* ExportObjUsage() {
    return "       dessert-factory export-obj --level N [--seed S] [--at S] FILE\n"
           "                            play cone level N headless with the built-in player and write the\n"
           "                            cream tube as OBJ text at game time S (default: when the spiral is\n"
           "                            complete)";
}

int RunExportObj(const std::vector<std::string>& args) {
    auto options = ParseOptions(args);
    if (!options) return 1;

    // The level's food is known from the data alone: no run for a level that has no cone.
    DataCenter data;
    DataError error;
    if (!data.LoadValidated(&error)) {
        std::fprintf(stderr, "dessert-factory: %s\n", error.PlayerMessage().c_str());
        return DataError::ExitCode();
    }
    const GlobalLevelData* global = data.gd->globalLevelDict.Get(options->level);
    if (!global) {
        PrintUsageError("--level " + std::to_string(options->level) + ": no such level (the game has " +
                        std::to_string(data.gd->globalLevelDatas.size()) + ")");
        return 1;
    }
    const int food = LevelFood(*data.gd, *global);
    if (food != static_cast<int>(TargetFood::ConeIceCream)) {
        // Goes through LevelFood as well, so a level whose cone comes from a reward row is listed.
        std::string cones;
        for (const GlobalLevelData& g : data.gd->globalLevelDatas) {
            if (LevelFood(*data.gd, g) != static_cast<int>(TargetFood::ConeIceCream)) continue;
            cones += (cones.empty() ? "" : ", ") + std::to_string(g.id);
        }
        PrintUsageError("level " + std::to_string(options->level) + " is a " + FoodName(food) +
                        " level, not a cone level (cone levels: " + (cones.empty() ? "none" : cones) + ")");
        return 1;
    }
    // Tested now because the play may cover up to an hour of game time before the file is needed.
    if (!CanWriteFile("export-obj", options->file)) return 1;
    Log::SetMinLevel(LogLevel::Warning);

    // The player's saves are never touched: an in-memory store placed at the level.
    options->session.level = options->level;
    GameSession session(options->session);
    session.Start();
    AutoPlayOptions play;
    play.levels = 1;
    AutoPlayer player(session, play);
    // The tiny margin absorbs rounding in the tick times: for --at 2, a clock at 1.9999999999
    // counts as there and no extra tick runs.
    const double end = options->at ? *options->at - 1e-9 : kMaxPlaySeconds;
    McEmitterSetting* machine = nullptr;
    bool complete = false;
    while (session.time() < end) {
        // Failed alone ends the loop here; a player that is done lets the ticks run on to the
        // asked time.
        if (player.BeforeTick() == AutoPlayer::Status::Failed) {
            std::fprintf(stderr, "dessert-factory: the built-in player stopped at t=%.3f: %s\n", session.time(),
                         player.failure().c_str());
            return kExitCannotGoOn;
        }
        session.Tick();
        // Looked up after each tick, since the machine can appear or go between ticks; an earlier
        // pointer is not kept.
        machine = ConeMachine();
        // Complete once the level has laid out its spiral and piped it to the top.
        if (!options->at && machine && machine->spiralCream->TotalDistance() > 0.0f && machine->IsEndCream()) {
            complete = true;
            break;
        }
    }
    // Asks the level what it is, as LevelFood only predicts it. This comes before the null test so
    // that a wrong food gets its own message instead of the missing cream one.
    if (GameManager* gm = GameSession::Level(); gm && !gm->IsMakeConeIceCream()) {
        std::fprintf(stderr, "dessert-factory: level %d was played as a %s level, not a cone level\n",
                     options->level, FoodName(static_cast<int>(gm->curTargetFood)));
        return kExitCannotGoOn;
    }
    if (!machine) {
        std::fprintf(stderr, "dessert-factory: no cone cream in the level at t=%.3f\n", session.time());
        return kExitCannotGoOn;
    }
    // Without --at, leaving the loop by its condition means the hour ran out.
    if (!options->at && !complete) {
        std::fprintf(stderr, "dessert-factory: the spiral was not complete after %.0f s of game time\n",
                     kMaxPlaySeconds);
        return kExitCannotGoOn;
    }
    const VoskCurvedLine3D* tube = machine->spiralCream->GetCurvedLine();
    if (!VoskCurvedLine3D::MeshToFile(*tube->mesh, options->file, 1.0f)) return kExitCannotGoOn;
    // The triangles are a flat list of indices, three to each: 36 of them print as 12.
    const Mesh& m = *tube->mesh->sharedMesh();
    std::printf("wrote %s: %zu vertices, %zu triangles, tube %.3f of %.3f at t=%.3f\n", options->file.c_str(),
                m.vertices.size(), m.triangles().size() / 3, static_cast<double>(tube->max_length),
                static_cast<double>(tube->TotalDistance()), session.time());
    return 0;
}

}  // namespace df
