#include "content/session/GameSession.h"

#include <cstdio>

#include "content/GameContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/FrameServices.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/PlayerStore.h"
#include "game/data/G.h"
#include "game/data/L.h"
#include "game/level/GameManager.h"
#include "game/services/AudioManager.h"
#include "game/services/Clock.h"
#include "game/services/SDKManager.h"
#include "game/services/StartScene.h"

namespace df {

namespace {

constexpr int kScreenWidth = 750, kScreenHeight = 1334;

// The session whose listener hears the phase machine (the latest one made).
const GameSession* tracingSession = nullptr;

using WallClock = std::chrono::steady_clock;

// The first component to update in every tick: it marks where the physics stage (and the rare
// Start calls) end and the game's own scripts begin.
class SessionProbe : public Component {
  public:
    GameSession* session = nullptr;
    void Update() override {
        if (session) session->Stamp(TickPart::Scripts);
    }
};

}  // namespace

const char* ToString(TickPart part) {
    switch (part) {
        case TickPart::Input:
            return "input";
        case TickPart::Physics:
            return "physics+fluid";
        case TickPart::Scripts:
            return "scripts+tweens";
        case TickPart::Animation:
            return "animation+cleanup";
        case TickPart::Count:
            break;
    }
    return "?";
}

GameSession::GameSession(SessionOptions options) : options_(std::move(options)) {
    Screen::SetSize(kScreenWidth, kScreenHeight);
    if (options_.storePath.empty()) {
        Store::Install(options_.makeStore ? options_.makeStore() : std::make_unique<MemoryStore>());
    } else {
        Store::Install(OpenPlayerStore(options_.storePath, options_.storeInOwnFolder, storeProblem_));
    }
    if (options_.fresh) Store::Get().DeleteAll();
    // The machine's settings never reach a headless run: fixed language default, clock and seed.
    SystemLanguage::SetOverride("en");
    if (!options_.language.empty()) Store::Get().SetString(G::LANG, options_.language);
    if (options_.level > 0) Store::Get().SetInt(G::GAME_LEVEL, options_.level);
    for (const auto& [key, value] : options_.storeValues) {
        auto& store = Store::Get();
        if (const int* i = std::get_if<int>(&value))
            store.SetInt(key, *i);
        else if (const float* f = std::get_if<float>(&value))
            store.SetFloat(key, *f);
        else
            store.SetString(key, std::get<std::string>(value));
    }
    L::Reset();
    Clock::SetFixed(options_.now ? *options_.now : Clock::HeadlessNow());
    Random::Seed(options_.seed);
    AdNetwork::Install(std::make_unique<AdNetwork>());
    AdNetwork::Get().SetMode(options_.ads);
    Analytics::Install(std::make_unique<Analytics>());
    SDKManager::ResetForTests();
    engine_ = std::make_unique<Engine>();
    if (options_.profile) InstallProbes();
    AttachFrameServices(*engine_);
    // The trace follows the phase machine: every EnterPhase of a level names the phase to note.
    GameManager::phaseListener = [this](GamePhase, GamePhase to) { enteredPhase_ = ToString(to); };
    tracingSession = this;
}

void GameSession::InstallProbes() {
    // Registered before anything else, so each runs first in its stage.
    engine_->AddHook(FrameStage::Input, [this](float) { Stamp(TickPart::Input); });
    engine_->AddHook(FrameStage::Physics, [this](float) { Stamp(TickPart::Physics); });
    engine_->AddHook(FrameStage::Animation, [this](float) { Stamp(TickPart::Animation); });
    GameObject* probe = GameObject::Create("SessionProbe");
    DontDestroyOnLoad(probe);
    probe->AddComponent<SessionProbe>()->session = this;
}

void GameSession::Stamp(TickPart part) {
    const int i = static_cast<int>(part);
    stamps_[i] = WallClock::now();
    stamped_[i] = true;
}

GameSession::~GameSession() {
    // A later session may have taken the trace over; its listener stays.
    if (tracingSession == this) {
        GameManager::phaseListener = nullptr;
        tracingSession = nullptr;
    }
    engine_.reset();
    GameManager::instance = nullptr;
    SDKManager::ResetForTests();
    Clock::Reset();
    SystemLanguage::ClearOverride();
    L::Reset();
}

bool GameSession::IsLanguage(const std::string& code) {
    return code == "en" || code == "cn";
}

void GameSession::Start() {
    if (started_) return;
    started_ = true;
    const WallClock::time_point begin = WallClock::now();
    RegisterGameContent(*engine_);
    AudioManager::Create();
    engine_->LoadSceneNow(START_SCENE);
    startSeconds_ = std::chrono::duration<double>(WallClock::now() - begin).count();
    NotePhase();
}

double GameSession::time() const {
    return engine_->unscaledTimeExact();
}

GameManager* GameSession::Level() {
    GameManager* gm = GameManager::instance;
    if (!gm || !gm->levelReady) return nullptr;
    return gm;
}

std::string GameSession::Phase() {
    return PhaseName();
}

const char* GameSession::PhaseName() {
    GameManager* gm = Level();
    return gm ? ToString(gm->gp) : "";
}

void GameSession::Tick(bool render) {
    if (!started_) Start();
    const WallClock::time_point begin = WallClock::now();
    for (bool& s : stamped_) s = false;
    engine_->Tick(render);
    const WallClock::time_point end = WallClock::now();
    const double spent = std::chrono::duration<double>(end - begin).count();
    wallSeconds_ += spent;
    if (options_.profile) {
        // Charged to the phase the tick ran in (the one noted before it); a part runs from its stamp
        // to the next one that was made.
        PhaseCost& cost = profile_[lastPhase_];
        ++cost.ticks;
        cost.seconds += spent;
        constexpr int n = static_cast<int>(TickPart::Count);
        for (int i = 0; i < n; ++i) {
            if (!stamped_[i]) continue;
            WallClock::time_point next = end;
            for (int j = i + 1; j < n; ++j) {
                if (stamped_[j]) {
                    next = stamps_[j];
                    break;
                }
            }
            cost.parts[i] += std::chrono::duration<double>(next - stamps_[i]).count();
        }
    }
    NotePhase();
}

void GameSession::RunSeconds(double seconds) {
    const double end = time() + seconds;
    while (time() + 1e-9 < end) Tick();
}

void GameSession::NotePhase() {
    // One line per tick at most: a phase entered and left within one tick is not noted. Between
    // levels (and on a level that could not start) the phase is empty.
    const char* phase = Level() ? enteredPhase_ : "";
    if (lastPhase_ == phase) return;
    lastPhase_ = phase;
    trace_.push_back({time(), lastPhase_});
    if (traceSink_) traceSink_(trace_.back());
}

std::string GameSession::FormatTrace(const PhaseChange& change) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "t=%.3f phase=%s", change.time,
                  change.phase.empty() ? "none" : change.phase.c_str());
    return buffer;
}

}  // namespace df
