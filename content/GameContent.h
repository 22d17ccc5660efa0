#pragma once
// Everything the game needs registered before its first scene: scenes, templates, clips, textures.

namespace df {

class Engine;

// Registers the start scene, "IndexScene", every template, clip and texture. Call again after the
// resources were cleared or the data folder changed (templates are built from the data records).
void RegisterGameContent(Engine& engine);

}  // namespace df
