/*
 * Lets the first component to awake claim the static _instance; later ones destroy their own
 * object.
 */
#include "game/analytics/dont_destroy_on_load.h"

#include "engine/core/scene.h"

namespace Tolvik::Scripts::Tolvalytics {

void DontDestroyOnLoad::Awake() {
  if (_instance) {
    scene().Destroy(gameObject());
    return;
  }
  _instance = this;
  scene().KeepAcrossLoads(gameObject());
}

}  // namespace Tolvik::Scripts::Tolvalytics
