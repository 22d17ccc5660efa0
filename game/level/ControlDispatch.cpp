// The map from gestures to game actions: each touch callback looks at the phase and calls its step.
// Phases of the lines not in this build (taiyaki, McFlurry, cone) have no entries yet.

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/level/GameManager.h"
#include "game/ui/TapPanel.h"
#include "game/world/GameScene.h"

namespace df {

void GameManager::ControlStart(Vec2 /*pos*/) {
    switch (gp) {
        case GamePhase::StartOpenMould:
            StartOpenMould();
            break;
        case GamePhase::PourWater:
            if (tapPanel) tapPanel->EmitterTagFollow();
            PourWaterStart();
            break;
        case GamePhase::AddSeasoning:
            AddSeasoningStart();
            break;
        case GamePhase::Freezing:
            FreezeStart();
            break;
        case GamePhase::AddCuiPi:
            AddCuiPiStart();
            break;
        default:
            break;
    }
}

void GameManager::ControlMove(Vec2 /*pos*/) {
    switch (gp) {
        case GamePhase::PourWater:
            PourWater();
            break;
        case GamePhase::AddSeasoning:
            AddSeasoningDone();
            break;
        case GamePhase::Freezing:
            Freezing();
            break;
        case GamePhase::AddCuiPi:
            isCuiPiMovingDown = true;
            AddCuiPi();
            break;
        default:
            break;
    }
}

// A finger that rests is treated like one that moves.
void GameManager::ControlStationary(Vec2 pos) { ControlMove(pos); }

void GameManager::ControlEnd(Vec2 /*pos*/) {
    switch (gp) {
        case GamePhase::PourWater:
            PourWaterUp();
            break;
        case GamePhase::AddSeasoning:
            AddSeasoningUp();
            break;
        case GamePhase::Freezing:
            MouldShakeUp();
            // A release before the front-good mark only pauses: the next press goes on from here.
            if (openMouldMaxTimer > 0 && openMouldFrontGoodValue < openMouldTimer / openMouldMaxTimer) {
                FreezingClick();
            }
            break;
        case GamePhase::AddCuiPi:
            isCuiPiMovingDown = false;
            AddCuiPiUp();
            break;
        default:
            break;
    }
}

}  // namespace df
