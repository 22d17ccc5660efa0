/*
 * Gives the headless commands their option walk and their player. The walk offers each word to
 * TakeSessionOption first and stops at those it does not take. The player puts a script or an
 * AutoPlayer behind one status: the constructor used sets exactly one of script_ and auto_, and
 * the other methods branch on script_.
 */
#include "app/HeadlessPlay.h"

#include <cstdio>

#include "app/CommandLine.h"
#include "app/HeadlessGame.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AdNetwork.h"
#include "engine/ui/InterfaceScriptTargets.h"

namespace df {

OptionWalker::OptionWalker(const std::vector<std::string>& args, SessionOptions& session)
    : args_(args), session_(session) {}

// The index stays on the option handed out until the next call, so option() and Value() can use
// it, and started_ keeps the first call from skipping word 0. With "--autoplay 5 --trace", Value()
// moves to index 1 and the next call steps to 2.
bool OptionWalker::Next() {
    if (failed_) return false;
    if (started_) ++i_;
    started_ = true;
    for (; i_ < args_.size(); ++i_) {
        const OptionResult shared = TakeSessionOption(args_, i_, session_);
        if (shared == OptionResult::NotMine) return true;
        if (shared == OptionResult::Bad) {
            failed_ = true;
            return false;
        }
    }
    return false;
}

bool OptionWalker::Value(std::string& out) {
    if (i_ + 1 >= args_.size()) return false;
    out = args_[++i_];
    return true;
}

// The script player is given a reference to *targets_, so targets_ must stay declared before
// script_: it is then built first and destroyed last.
HeadlessPlayer::HeadlessPlayer(GameSession& session, std::vector<ScriptCommand> script, std::string path)
    : session_(session),
      path_(std::move(path)),
      targets_(std::make_unique<InterfaceScriptTargets>([] { return GameSession::Phase(); })),
      script_(std::make_unique<ScriptPlayer>(std::move(script), session.engine().input(), *targets_)) {}

HeadlessPlayer::HeadlessPlayer(GameSession& session, const AutoPlayOptions& play)
    : session_(session), auto_(std::make_unique<AutoPlayer>(session, play)) {}

// Defined here because the header only forward-declares InterfaceScriptTargets, and unique_ptr
// needs the complete type to delete it.
HeadlessPlayer::~HeadlessPlayer() = default;

HeadlessPlayer::Status HeadlessPlayer::BeforeTick() {
    if (script_) {
        switch (script_->BeforeTick(session_.time())) {
            case ScriptPlayer::Status::Running:
                return Status::Running;
            case ScriptPlayer::Status::Done:
                return Status::Done;
            case ScriptPlayer::Status::Failed:
                break;
        }
        std::fprintf(stderr, "dessert-factory: script %s failed at %s\n", path_.c_str(),
                     script_->failure().c_str());
        return Status::Failed;
    }
    const AutoPlayer::Status status = auto_->BeforeTick();
    if (status == AutoPlayer::Status::Running) return Status::Running;
    if (status == AutoPlayer::Status::Done) return Status::Done;
    std::fprintf(stderr, "dessert-factory: the built-in player stopped at t=%.3f: %s\n", session_.time(),
                 auto_->failure().c_str());
    return Status::Failed;
}

int HeadlessPlayer::failureCode() const {
    return script_ ? kExitScriptFailed : kExitCannotGoOn;
}

bool PrepareHeadlessRun(const std::string& scriptPath, std::optional<std::vector<ScriptCommand>>& script) {
    if (!scriptPath.empty()) {
        script = LoadScript(scriptPath);
        if (!script) return false;
    }
    Log::SetMinLevel(LogLevel::Warning);
    return true;
}

AutoPlayOptions PictureAutoPlay(int levels) {
    AutoPlayOptions play;
    play.levels = levels;
    // Reads the network's current mode, so that mode must be set before this is called.
    play.watchVideos = AdNetwork::Get().mode() == AdMode::Rewarding;
    return play;
}

}  // namespace df
