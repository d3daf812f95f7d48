#include "game/battle/air_raid.h"

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/battle/airplane.h"
#include "game/battle/blob_shadow.h"
#include "game/battle/battle_manager.h"
#include "game/battle/move_in_level.h"
#include "game/state/game_sounds.h"

namespace {
constexpr float kChargeSeconds = 30.0f;
constexpr float kLaunchHeight = 60.0f;
}  // namespace

void AirRaid::Start() {
  if (filedImg) filedImg->SetFillAmount(0.0f);
}

void AirRaid::RestartAirStrike() {
  if (filedImg) filedImg->SetFillAmount(0.0f);
}

void AirRaid::Update() {
  if (!BattleManager::IsBattle() || !filedImg) return;
  if (filedImg->fillAmount() < 1.0f || IsReadyAirStrike) {
    filedImg->SetFillAmount(filedImg->fillAmount() + eng::Time::deltaTime / kChargeSeconds);
  } else {
    if (buttonAirRaid) buttonAirRaid->interactable = true;
    if (!IsReadyAirStrike) Tolvik::Utils::GameSounds::Play(Tolvik::Utils::GameSounds::sounds.strikeReady);
    IsReadyAirStrike = true;
  }
}

void AirRaid::AirStrike() {
  BattleManager* battle = BattleManager::instance.Get();
  eng::Camera* camera = eng::Camera::main();
  if (!prefabAirplane || !battle || !camera) return;
  const auto& places = battle->Places();
  // A level that does not travel is fought at its first place, whatever travel index an earlier
  // travelling level left behind. Past the last place of a ride (riding on to the end of the path)
  // there is nothing to bomb: the strike stays ready for the next place.
  const int index = BattleManager::EnableMoveInLevel && battle->moveInLevel ? battle->moveInLevel->index : 0;
  if (index < 0 || index >= static_cast<int>(places.size())) return;

  IsReadyAirStrike = false;
  if (buttonAirRaid) buttonAirRaid->interactable = false;
  if (filedImg) filedImg->SetFillAmount(0.0f);
  const eng::Vec3 from = camera->transform().position();
  eng::GameObject& bomber =
      scene().Instantiate(prefabAirplane, eng::Vec3(from.x, kLaunchHeight, from.z), eng::IdentityQuat());
  Tolvik::Utils::GameSounds::Play(Tolvik::Utils::GameSounds::sounds.planePass);
  const eng::Vec3 place = places[static_cast<size_t>(index)].RespawnPoint;
  if (Airplane* airplane = bomber.GetComponent<Airplane>()) airplane->SetEndPoint(place);
  if (BlobShadow* shadow = bomber.GetComponent<BlobShadow>()) shadow->groundY = place.y;
}
