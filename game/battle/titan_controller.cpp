/*
 * Start passes the spawner's numbers on to the slider, agent and animator. GetDamage then runs the
 * health down to a death that happens once, and Removal finishes it as a timed sequence.
 */
#include "game/battle/titan_controller.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/ui/slider.h"
#include "game/battle/ragdoll_controller.h"

void TitanController::Awake() { ragdollController = GetComponent<RagdollController>(); }

void TitanController::Start() {
  if (healthSlider) {
    healthSlider->SetMaxValue(Health);
    healthSlider->SetValue(Health);
  }
  if (agent) agent->speed = Speed;
  // Keeps the feet in step with the ground: Speed 3 with walkCycleSpeed 1.5 plays the walk at
  // twice its own pace.
  if (anim && walkCycleSpeed > 0.0f) anim->speed = Speed / walkCycleSpeed;
  if (!Target) {
    eng::Log("Empty");
  } else if (agent) {
    agent->SetDestination(Target->transform().position());
  }
}

void TitanController::GetDamage(float damage) {
  Health -= damage;
  if (healthSlider && healthSlider->gameObject().activeSelf()) healthSlider->SetValue(healthSlider->value() - damage);
  // ToggleDead flips the state, so a further hit on a dead titan would bring the living model
  // back; the dead check prevents that.
  if (Health > 0.0f || !ragdollController || ragdollController->dead) return;

  isStopped_ = true;
  if (healthSlider) healthSlider->gameObject().SetActive(false);
  for (eng::Collider* collider : gameObject().GetComponents<eng::Collider>()) collider->SetEnabled(false);
  ragdollController->SetEnabled(true);
  ragdollController->ToggleDead();
  if (agent) agent->isStopped = true;
  StartSequence(Removal());
}

void TitanController::AnimAttack() {
  if (agent) agent->isStopped = true;
  if (anim) anim->SetTrigger("Idle");
}

eng::Sequence TitanController::Removal() {
  co_await eng::Wait(1.0f);
  // Listeners still get a living object here: it is destroyed 3 s later, 4 s after the death.
  OnDead.Invoke(*this);
  co_await eng::Wait(3.0f);
  scene().Destroy(gameObject());
}
