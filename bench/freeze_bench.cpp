// Cost of a whole level tick (1/60 s) while the player holds to freeze, and while the popsicle is dipped
// in the chocolate with the sauce's particles in the bucket. A headless run of the shipped game whose
// built-in player makes the level up to the freeze; the benchmark's own finger does the rest.

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "content/session/AutoPlayer.h"
#include "content/session/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/InterfaceLookup.h"
#include "game/data/G.h"
#include "game/level/GameManager.h"

namespace {

using namespace df;

constexpr int kSauceLevel = 5;  // level 5 of the shipped data dips in chocolate

class Level {
  public:
    Level() {
        Log::SetMinLevel(LogLevel::Error);
        Resources::SetAssetRoot(std::string(DF_SOURCE_DIR) + "/assets");
    }

    // A fresh run of the level, made up to the freeze.
    void ToFreezing() {
        session_.reset();
        session_ = std::make_unique<GameSession>();
        Store::Get().SetInt(G::GAME_LEVEL, kSauceLevel);
        session_->Start();
        AutoPlayer player(*session_, {});
        while (!InPhase(GamePhase::Freezing)) {
            if (player.BeforeTick() == AutoPlayer::Status::Failed) throw std::runtime_error(player.failure());
            session_->Tick();
        }
        finger_ = InterfaceLookup::PointOverNothing().value_or(Vec2(375, 900));
    }
    void ToDip() {
        ToFreezing();
        GameManager& gm = *GameManager::instance;
        Finger(PointerEventKind::TouchDown);
        const float perfect = (gm.openMouldPerfectValue + gm.openMouldBackGoodValue) / 2;
        while (gm.gp == GamePhase::Freezing && gm.openMouldTimer < perfect * gm.openMouldMaxTimer) Tick();
        Finger(PointerEventKind::TouchUp);
        while (!InPhase(GamePhase::AddCuiPi)) Tick();
    }
    void Finger(PointerEventKind kind) {
        session_->engine().input().Push({kind, finger_, 0});
        Tick();
    }
    void Tick() { session_->Tick(); }
    static bool InPhase(GamePhase phase) { return GameSession::Level() && GameSession::Level()->gp == phase; }

  private:
    std::unique_ptr<GameSession> session_;
    Vec2 finger_{0};
};

// Holding to freeze: the mould shakes, the clock runs, until the mould opens at the limit.
void BM_FreezeHoldTick(benchmark::State& state) {
    Level level;
    level.ToFreezing();
    level.Finger(PointerEventKind::TouchDown);
    for (auto _ : state) {
        level.Tick();
        if (!Level::InPhase(GamePhase::Freezing)) {
            state.PauseTiming();
            level.ToFreezing();
            level.Finger(PointerEventKind::TouchDown);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_FreezeHoldTick)->Unit(benchmark::kMicrosecond);

// Dipping: one second down into the sauce, release (the coat is cut where it touched), one second up.
void BM_DipTick(benchmark::State& state) {
    Level level;
    level.ToDip();
    int tick = 0;
    for (auto _ : state) {
        const int phase = tick++ % 120;
        if (phase == 0) {
            level.Finger(PointerEventKind::TouchDown);
        } else if (phase == 60) {
            level.Finger(PointerEventKind::TouchUp);
        } else {
            level.Tick();
        }
        if (!Level::InPhase(GamePhase::AddCuiPi)) {
            state.PauseTiming();
            level.ToDip();
            tick = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_DipTick)->Unit(benchmark::kMicrosecond);

}  // namespace
