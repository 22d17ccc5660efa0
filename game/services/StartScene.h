#pragma once
// The first scene of a run: one object with Prepare.

#include <string>

namespace df {

class Engine;

inline const std::string START_SCENE = "StartScene";

void BuildStartScene();
void RegisterStartScene(Engine& engine);

}  // namespace df
