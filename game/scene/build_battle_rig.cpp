// The battle's pieces of the scene: the gun on the camera with its muzzle, crosshair, flash and
// trigger volume, the aim control and the ride on the camera rig, the player's body, the
// container of knocked-loose pieces, and the templates of titans, projectiles, effects, paths,
// bombers and bombs.
#include <memory>

#include "engine/control/pitch_yaw_control.h"
#include "engine/control/pitch_yaw_touch_driver.h"
#include "engine/core/game_object.h"
#include "engine/path/spline_follower.h"
#include "engine/path/spline_path.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/battle/air_raid.h"
#include "game/battle/air_strike_look.h"
#include "game/battle/battle_manager.h"
#include "game/battle/camera_shake.h"
#include "game/battle/move_in_level.h"
#include "game/battle/muzzle_flash.h"
#include "game/battle/weapon.h"
#include "game/drawing/gun_fit.h"
#include "game/scene/air_raid_templates.h"
#include "game/scene/effect_template.h"
#include "game/scene/game_assets.h"
#include "game/scene/path_template.h"
#include "game/scene/projectile_template.h"
#include "game/scene/scene_builders.h"
#include "game/scene/solid_parts.h"
#include "game/scene/titan_template.h"
#include "game/scene/ui_build.h"
#include "game/ui/canvas_group_window.h"
#include "game/ui/titan_edge_arrows.h"
#include "game/ui/titan_gun_markers.h"

namespace Tolvik::Level {
namespace {

using eng::Vec3;

// Placement on the camera, in its space: the gun is held low and to the right of the view, as in a
// first-person game. The drawing hangs on it seen from its right side, its barrel (+X on the paper)
// turned towards the middle of the view and a little into it.
// The gun hangs in a hand scaled down, so that its kick back (half a unit of the hand's space) is a
// short jolt rather than a lunge at the camera; what hangs on the gun is sized back up.
constexpr Vec3 kGunPosition{0.26f, -0.225f, 1.2f};
constexpr float kHand = 0.2f;
constexpr Vec3 kHeldAt{0.0f, 0.0f, 0.0f};        // on the gun: the fitted drawing's centre
constexpr Vec3 kHeldTurn{-10.0f, 235.0f, 32.0f};  // degrees: the drawing's turn on the gun
constexpr float kHeldLength = 6.0f;              // the drawing's longer side, in the strokes' units
constexpr Vec3 kMuzzlePosition{0.0f, 0.1f, 0.6f};  // from the gun in the camera's space, until a drawing is fitted
// The volume in front of the gun that a titan must not reach.
constexpr Vec3 kReachCentre{0.0f, -1.5f, 3.0f};
constexpr Vec3 kReachSize{8.0f, 9.0f, 6.0f};
constexpr Vec3 kPlayerBodyPosition{0.0f, -2.2f, 0.0f};  // on the rig
constexpr float kPlayerBodyRadius = 0.6f;
constexpr int kEdgeArrowsOrder = 5;  // the arrows and markers over the 3D view lie under the windows' canvas

const EffectData& EffectNamed(const Content& content, const std::string& name) {
  static const EffectData none;
  const auto it = content.effects.find(name);
  return it == content.effects.end() ? none : it->second;
}

// An empty template when nothing of that name was registered.
eng::Template Registered(const GameAssets& assets, const std::string& folder, const std::string& name) {
  const auto it = assets.templates.find(folder + "/" + name);
  return it == assets.templates.end() || !it->second ? eng::Template() : *it->second;
}

void RegisterTemplates(eng::Scene& scene, const Content& content, GameAssets& assets) {
  for (const auto& [name, effect] : content.effects) assets.AddTemplate("effects", name, MakeEffectTemplate(effect));
  const EffectData& impact = EffectNamed(content, content.battle.titanImpact);
  for (const auto& [name, kind] : content.titans) assets.AddTemplate("titans", name, MakeTitanTemplate(kind, impact));
  auto* groundPuffs = MakeEffectTemplate(impact, false).Build(scene).GetComponent<eng::ParticleSystem>();
  for (const auto& [name, kind] : content.projectiles)
    assets.AddTemplate("projectiles", name,
                       MakeProjectileTemplate(kind, MakeEffectTemplate(EffectNamed(content, kind.effectContact)), groundPuffs));
  for (const auto& [name, path] : content.paths) assets.AddTemplate("paths", name, MakePathTemplate(path));
}

// The aim marker: a ring of four bars facing the camera along the aim.
void BuildCrosshair(eng::Scene& scene, eng::GameObject& marker) {
  const auto material = eng::Material::Create(eng::Shader::Unlit, eng::Color(1.0f, 1.0f, 1.0f, 0.9f));
  const auto& box = SolidShapes::Get().box;
  const float gap = 0.22f, length = 0.3f, thickness = 0.06f;
  AddSolid(scene, marker.transform(), "Up", Vec3(0.0f, gap + length * 0.5f, 0.0f), Vec3(thickness, length, thickness), box,
           material);
  AddSolid(scene, marker.transform(), "Down", Vec3(0.0f, -gap - length * 0.5f, 0.0f), Vec3(thickness, length, thickness),
           box, material);
  AddSolid(scene, marker.transform(), "Left", Vec3(-gap - length * 0.5f, 0.0f, 0.0f), Vec3(length, thickness, thickness),
           box, material);
  AddSolid(scene, marker.transform(), "Right", Vec3(gap + length * 0.5f, 0.0f, 0.0f), Vec3(length, thickness, thickness),
           box, material);
  AddSolid(scene, marker.transform(), "Dot", Vec3(0.0f), Vec3(thickness * 1.5f), SolidShapes::Get().sphere,
           eng::Material::Create(eng::Shader::Unlit, eng::Color(1.0f, 0.25f, 0.2f)));
}

// The flash at the drawn gun's tip (placed there when the battle starts; at the muzzle until then):
// a soft round glow, drawn additively.
MuzzleFlash& BuildMuzzleFlash(eng::Scene& scene, eng::GameObject& gun, const eng::GameObject& muzzle) {
  eng::GameObject& object = scene.CreateObject("MuzzleFlash", &gun.transform());
  object.transform().SetLocalPosition(muzzle.transform().localPosition());
  object.transform().SetLocalScale(Vec3(1.0f / kHand));
  eng::GameObject& star = scene.CreateObject("Star", &object.transform());
  auto& flash = object.AddComponent<MuzzleFlash>();
  flash.star = &star;
  flash.glow = AddGlow(scene, star.transform(), eng::Color(1.0f, 0.72f, 0.3f, 0.85f), flash.size, flash.seconds,
                       eng::ParticleSimulationSpace::Local);
  star.SetActive(false);
  return flash;
}

Weapon& BuildGun(eng::Scene& scene, const Content& content, const GameAssets& assets, SceneParts& parts) {
  const GunTuning& tuning = content.battle.gun;
  parts.camera->gameObject().AddComponent<CameraShake>();
  eng::GameObject& hand = scene.CreateObject("GunHand", &parts.camera->transform());
  hand.transform().SetLocalPosition(kGunPosition);
  hand.transform().SetLocalScale(Vec3(kHand));
  eng::GameObject& gunObject = scene.CreateObject("Gun", &hand.transform());
  auto& reach = gunObject.AddComponent<eng::BoxCollider>();
  reach.SetTrigger(true);
  reach.SetCenter(kReachCentre / kHand);
  reach.SetSize(kReachSize / kHand);
  gunObject.AddComponent<eng::Rigidbody>().SetKinematic(true);
  // The drawn gun is held turned, so its thickness shows. The place rides on the gun, and so do the
  // strokes, so the drawn gun kicks back with it.
  parts.shotingPosition->transform().SetParent(&gunObject.transform(), false);
  parts.shotingPosition->transform().SetLocalPosition(kHeldAt);
  parts.shotingPosition->transform().SetLocalRotation(eng::Euler(kHeldTurn));
  parts.gunMount->transform().SetParent(&gunObject.transform(), true);

  // The muzzle aims at the centre of the view, far ahead.
  eng::GameObject& muzzle = scene.CreateObject("Muzzle", &gunObject.transform());
  muzzle.transform().SetLocalPosition(kMuzzlePosition / kHand);
  const Vec3 muzzleOnCamera = kGunPosition + kMuzzlePosition;
  muzzle.transform().SetLocalRotation(eng::LookRotation(Vec3(0.0f, 0.0f, tuning.aimDistance) - muzzleOnCamera));

  eng::GameObject& marker = scene.CreateObject("MuzzlePicture", &muzzle.transform());
  marker.transform().SetLocalPosition(Vec3(0.0f, 0.0f, tuning.markerDistance / kHand));
  marker.transform().SetLocalScale(Vec3(tuning.markerDistance / 12.0f / kHand));
  BuildCrosshair(scene, marker);

  MuzzleFlash& flash = BuildMuzzleFlash(scene, gunObject, muzzle);
  eng::ParticleSystem* flashParticles = nullptr;
  if (const eng::Template flashTemplate = Registered(assets, "effects", tuning.muzzleFlash)) {
    eng::GameObject& sparks = flashTemplate.Build(scene);
    sparks.transform().SetParent(&flash.transform(), false);
    flashParticles = sparks.GetComponent<eng::ParticleSystem>();
  }
  if (flashParticles) {
    flashParticles->playOnAwake = false;
    flashParticles->simulationSpace = eng::ParticleSimulationSpace::Local;
    flashParticles->shape = eng::ParticleShape::Cone;
  }

  eng::GameObject& container = scene.CreateObject("LoosePieces");

  auto& weapon = gunObject.AddComponent<Weapon>();
  weapon.muzzle = &muzzle;
  weapon.MuzzlePicture = &marker;
  weapon.effectFire = flashParticles;
  weapon.flash = &flash;
  weapon.containerSphere = &container;
  weapon.reach = &reach;
  weapon.Power = content.scene.Power;
  weapon.PowerRecoil = tuning.PowerRecoil;

  auto& fit = parts.gunMount->AddComponent<GunFit>();
  fit.muzzle = &muzzle;
  fit.view = parts.camera;
  fit.length = kHeldLength;
  fit.strokeScale = 1.0f / kHand;
  fit.aimDistance = tuning.aimDistance;
  fit.heldAt = parts.shotingPosition;
  fit.heldTurn = eng::Euler(kHeldTurn);
  return weapon;
}

// Drags turn the rig, with the camera and the gun on it; the ride carries it along the paths.
void BuildRide(eng::Scene& scene, eng::GameObject& rig, BattleManager& battle, MoveInLevel& move) {
  rig.AddComponent<eng::PitchYawControl>();
  auto& driver = rig.AddComponent<eng::PitchYawTouchDriver>();
  battle.aimControl = &driver;

  auto& follower = rig.AddComponent<eng::SplineFollower>();
  follower.applyRotation = false;
  move.splineFollower = &follower;
  follower.onEndReached.Add([ride = eng::Ref<MoveInLevel>(move)] {
    if (ride) ride->EndPath();
  });

  // Levels that do not travel stand at the start of this short path, which has no stops.
  eng::GameObject& standing = scene.CreateObject("StandingPath");
  standing.transform().SetPosition(rig.transform().position());
  auto& path = standing.AddComponent<eng::SplinePath>();
  path.SetPoints({Vec3(0.0f), Vec3(0.0f, 0.0f, 0.01f)});
  move.SetPath(&path);

  eng::GameObject& body = scene.CreateObject("PlayerBody", &rig.transform());
  body.SetTag("Player");
  body.transform().SetLocalPosition(kPlayerBodyPosition);
  body.AddComponent<eng::SphereCollider>().SetRadius(kPlayerBodyRadius);
  body.AddComponent<eng::Rigidbody>().SetKinematic(true);
}

// The strike button of the in-game window sends the bomber.
void BuildAirStrike(const Content& content, GameAssets& assets, SceneParts& parts) {
  const AirRaidTuning& tuning = content.battle.airRaid;
  assets.AddTemplate("airRaid", "bomb", MakeBombTemplate(tuning, Registered(assets, "effects", tuning.explosion)));
  assets.AddTemplate("airRaid", "bomber", MakeBomberTemplate(tuning, Registered(assets, "airRaid", "bomb")));
  if (!parts.inGameGroup) return;
  AirRaid* raid = parts.inGameGroup->GetComponentInChildren<AirRaid>(true);
  if (!raid) return;
  raid->prefabAirplane = Registered(assets, "airRaid", "bomber");
  auto* button = raid->GetComponent<eng::Button>();
  if (!button) button = &raid->gameObject().AddComponent<eng::Button>();
  button->interactable = false;
  button->onClick.Add([strike = eng::Ref<AirRaid>(raid)] {
    if (strike) strike->AirStrike();
  });
  raid->buttonAirRaid = button;
  auto& look = raid->gameObject().AddComponent<AirStrikeLook>();
  look.raid = raid;
  look.face = raid->GetComponent<eng::Image>();
}

// The hand on the first levels that shows the player to drag to aim.
void BuildAimHint(eng::Scene& scene, SceneParts& parts, BattleManager& battle) {
  if (!parts.inGameGroup) return;
  eng::GameObject& hand =
      UiElement(scene, "InfiintyHand", parts.inGameGroup->gameObject(), {0.5f, 0.64f}, {0.0f, 0.0f}, {520.0f, 80.0f});
  UiText(UiStretched(scene, "Label", hand), "\u2190  DRAG TO AIM  \u2192", 34.0f, Palette::kPaper);
  battle.InfiintyHand = &hand;
}

// Levels that do not travel spawn along the whole row of their one battle place.
void ConfigurePlaces(const Content& content, BattleManager& battle) {
  battle.configuredPointsRespawn.clear();
  for (int i = 0; i < 6; ++i)
    battle.configuredPointsRespawn.push_back(
        {content.scene.StartPointRespawn - Vec3(4.0f * static_cast<float>(i), 0.0f, 0.0f), content.scene.DirectionGenerateTitan});
}

}  // namespace

void BuildBattleRig(eng::Scene& scene, const Content& content, SceneParts& parts) {
  RegisterTemplates(scene, content, *parts.assets);
  BattleManager& battle = *parts.battle;
  battle.weapon = &BuildGun(scene, content, *parts.assets, parts);
  BuildRide(scene, *parts.cameraRig, battle, *parts.moveInLevel);
  BuildAirStrike(content, *parts.assets, parts);
  BuildAimHint(scene, parts, battle);
  scene.CreateObject("TitanEdgeArrows").AddComponent<TitanEdgeArrows>().sortingOrder = kEdgeArrowsOrder;
  scene.CreateObject("TitanGunMarkers").AddComponent<TitanGunMarkers>().sortingOrder = kEdgeArrowsOrder;
  ConfigurePlaces(content, battle);
}

}  // namespace Tolvik::Level
