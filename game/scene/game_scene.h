// Builds the game's one scene from its content: the game state, the level loader, the camera rig,
// the gun mount, the battle controller, the environments, the drawing and the windows. Each
// subsystem adds its objects and templates in its own Build* function, called from here.
#pragma once
#include <optional>

#include "engine/core/scene.h"
#include "game/content/content.h"
#include "game/scene/scene_parts.h"

namespace Tolvik::Level {

struct SceneOptions {
  std::optional<int32_t> debugLevel;  // debug mode, starting at this level counter
  bool freeDrawing = false;           // development: ink-free drawing with both mouse buttons
  bool mute = false;                  // sound and music off for this run, whatever is stored
};

// Assembles every object of the scene in one batch, so all are configured before any wakes up.
// The content must have passed LoadContent without errors.
SceneParts BuildGameScene(eng::Scene& scene, const Content& content, const SceneOptions& options = {});

// Game-wide static state back to a fresh start of the application; before building a scene in a
// process that has run one before (tests).
void ResetGameStatics();

}  // namespace Tolvik::Level
