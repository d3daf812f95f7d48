#include "game/drawing/create_gun_screen.h"

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "game/drawing/line_creator.h"

void CreateGunScreen::Awake() {
  lineCreator = scene().FindObjectOfType<LineCreator>(true);
  if (lineCreator) lineCreator->SetEnabled(false);
}

void CreateGunScreen::Show() {
  if (eng::Camera* camera = eng::Camera::main()) camera->orthographic = true;
  if (lineCreator) lineCreator->SetEnabled(true);
}
