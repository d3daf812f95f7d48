/*
 * Turns the player's touch into level money: the pick-up switches itself off, then adds its worth
 * and plays the coin sound.
 */
#include "game/ui/money_collection_trigger.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/state/game_sounds.h"
#include "game/state/static_manager.h"

namespace Tolvik::UI {

void MoneyCollectionTrigger::OnTriggerEnter(eng::Collider& other) {
  // Other colliders leave the pick-up in place.
  if (!other.gameObject().CompareTag("Player")) return;
  gameObject().SetActive(false);
  Tolvik::Utils::StaticManager::AddMoneyOnLevel(moneyCount);
  Tolvik::Utils::GameSounds::Play(Tolvik::Utils::GameSounds::sounds.coin);
}

}  // namespace Tolvik::UI
