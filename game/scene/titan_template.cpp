#include "game/scene/titan_template.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/battle/blob_shadow.h"
#include "game/battle/collision_particles.h"
#include "game/battle/hit_flash.h"
#include "game/battle/loose_body.h"
#include "game/battle/ragdoll_controller.h"
#include "game/battle/titan_controller.h"
#include "game/battle/titan_sounds.h"
#include "game/scene/effect_template.h"
#include "game/scene/solid_parts.h"
#include "game/scene/titan_body.h"
#include "game/scene/titan_motion.h"

namespace Tolvik::Level {
namespace {

using eng::Vec3;

constexpr float kPieceSize = 0.8f;  // loose pieces are cubes of about this edge
constexpr float kPieceGap = 0.94f;   // pieces are drawn slightly smaller than their cell
constexpr float kDensity = 40.0f;    // mass per unit volume of ragdoll parts
constexpr float kShadowRadius = 1.3f;  // of a titan of standard height
// Where a shot strikes: a warm glow a third of a standard titan's width across, for a moment.
constexpr float kHitFlashSize = 0.65f;
constexpr float kHitFlashSeconds = 0.06f;
constexpr eng::Color kHitGlow{1.0f, 0.8f, 0.45f, 0.7f};

eng::Color Shade(const Color32& c, float shade) {
  const eng::Color base = eng::Color::FromRGBA8(c.r, c.g, c.b, c.a);
  return {std::min(base.r * shade, 1.0f), std::min(base.g * shade, 1.0f), std::min(base.b * shade, 1.0f), 1.0f};
}

struct TitanLook {
  std::vector<std::shared_ptr<eng::Material>> boneMaterials;  // per bone
  std::shared_ptr<eng::Material> eyes;
};

TitanLook MakeLook(const TitanKind& kind) {
  TitanLook look;
  for (const BoneSpec& bone : TitanBones()) look.boneMaterials.push_back(LitMaterial(Shade(kind.color, bone.shade)));
  look.eyes = LitMaterial(eng::Color(0.08f, 0.06f, 0.06f));
  return look;
}

// The bones of one body under `root`, posed at rest; returns them in plan order.
std::vector<eng::GameObject*> BuildSkeleton(eng::Scene& scene, eng::Transform& root, const std::string& prefix) {
  std::vector<eng::GameObject*> bones;
  for (const BoneSpec& info : TitanBones()) {
    eng::Transform& parent = info.parent < 0 ? root : bones[static_cast<size_t>(info.parent)]->transform();
    eng::GameObject& bone = scene.CreateObject(prefix + info.name, &parent);
    bone.transform().SetLocalPosition(info.position);
    bones.push_back(&bone);
  }
  return bones;
}

// Where the eyes sit on the head block, in the head bone's space, and their size.
constexpr Vec3 kEyeSize{0.16f, 0.12f, 0.04f};
Vec3 EyeAt(const BoneSpec& head, float side) {
  return head.blockCentre + Vec3(side, 0.08f, head.blockSize.z * 0.5f);
}

void AddEyes(eng::Scene& scene, eng::GameObject& head, const TitanLook& look, const BoneSpec& info) {
  for (float side : {-0.2f, 0.2f})
    AddSolid(scene, head.transform(), "Eye", EyeAt(info, side), kEyeSize, SolidShapes::Get().box, look.eyes);
}

// The living body of a whole character: one solid block per bone.
void BuildWholeModel(eng::Scene& scene, const std::vector<eng::GameObject*>& bones, const TitanLook& look) {
  const auto plan = TitanBones();
  for (size_t i = 0; i < plan.size(); ++i) {
    AddSolid(scene, bones[i]->transform(), "Block", plan[i].blockCentre, plan[i].blockSize, SolidShapes::Get().box,
             look.boneMaterials[i]);
    if (std::string(plan[i].name) == "Head") AddEyes(scene, *bones[i], look, plan[i]);
  }
}

// Where each bone stands in the model at rest (the plan has no turns at rest).
std::vector<Vec3> RestPositions() {
  std::vector<Vec3> rest;
  for (const BoneSpec& info : TitanBones())
    rest.push_back(info.parent < 0 ? info.position : rest[static_cast<size_t>(info.parent)] + info.position);
  return rest;
}

// The living body of a loose character: each bone's block is split into small kinematic pieces
// that shots knock loose. The eyes sit on the head's pieces, so the face goes where they go.
void BuildLooseModel(eng::Scene& scene, const std::vector<eng::GameObject*>& bones, const TitanLook& look,
                     LooseBody& body) {
  const auto plan = TitanBones();
  const std::vector<Vec3> rest = RestPositions();
  for (size_t i = 0; i < plan.size(); ++i) {
    const BoneSpec& info = plan[i];
    const bool head = std::string(info.name) == "Head";
    // Blocks above the hip joint: the chest, the head and the upper arms.
    const bool upper = rest[i].y + info.blockCentre.y > rest[0].y;
    const glm::ivec3 cells = glm::max(glm::ivec3(glm::round(info.blockSize / kPieceSize)), glm::ivec3(1));
    const Vec3 cell = info.blockSize / Vec3(cells);
    const Vec3 corner = info.blockCentre - info.blockSize * 0.5f + cell * 0.5f;
    for (int x = 0; x < cells.x; ++x)
      for (int y = 0; y < cells.y; ++y)
        for (int z = 0; z < cells.z; ++z) {
          const Vec3 at = corner + cell * Vec3(x, y, z);
          const Vec3 shown = cell * kPieceGap;
          eng::GameObject& piece = AddSolid(scene, bones[i]->transform(), "Piece", at, shown,
                                            SolidShapes::Get().box, look.boneMaterials[i]);
          piece.SetTag("Enemy");
          // The collider fills the whole cell: the gun's line of sight must not slip between pieces.
          piece.AddComponent<eng::BoxCollider>().SetSize(Vec3(1.0f / kPieceGap));
          auto& rigidbody = piece.AddComponent<eng::Rigidbody>();
          rigidbody.SetKinematic(true);
          rigidbody.SetUseGravity(false);
          rigidbody.SetMass(std::max(kDensity * cell.x * cell.y * cell.z, 0.1f));
          piece.AddComponent<CollisionParticles>();
          body.AddPiece(piece, rest[i] + at, cell, upper);
          if (!head) continue;
          for (float side : {-0.2f, 0.2f}) {
            const Vec3 eye = EyeAt(info, side);
            if (glm::any(glm::greaterThan(glm::abs(eye - at), cell * 0.5f + 0.01f))) continue;
            AddSolid(scene, piece.transform(), "Eye", (eye - at) / shown, kEyeSize / shown, SolidShapes::Get().box,
                     look.eyes);
          }
        }
  }
}

// The ragdoll copy of a whole character: the same bones as jointed dynamic bodies, each with a
// collider the size of its block; a fixed part's collider joins its parent's body.
void BuildRagdoll(eng::Scene& scene, const std::vector<eng::GameObject*>& bones, const TitanLook& look) {
  const auto plan = TitanBones();
  for (size_t i = 0; i < plan.size(); ++i) {
    const BoneSpec& info = plan[i];
    eng::GameObject& bone = *bones[i];
    AddSolid(scene, bone.transform(), "Block", info.blockCentre, info.blockSize, SolidShapes::Get().box,
             look.boneMaterials[i]);
    if (std::string(info.name) == "Head") AddEyes(scene, bone, look, info);
    const float mass = kDensity * info.blockSize.x * info.blockSize.y * info.blockSize.z;
    eng::Rigidbody* parentBody =
        info.parent < 0 ? nullptr : bones[static_cast<size_t>(info.parent)]->GetComponent<eng::Rigidbody>();
    if (info.joint == JointKind::Fixed && parentBody) {
      parentBody->SetMass(parentBody->mass() + mass);
      continue;
    }
    // One box per body, reaching on down the bone over its fixed parts' blocks: a compound of
    // two boxes costs a good deal more to collide than one.
    Vec3 low = info.blockCentre - info.blockSize * 0.5f, high = info.blockCentre + info.blockSize * 0.5f;
    for (const BoneSpec& child : plan) {
      if (child.joint != JointKind::Fixed || child.parent != static_cast<int>(i)) continue;
      const glm::length_t along = glm::abs(child.position.y) >= glm::abs(child.position.x) ? 1 : 0;
      low[along] = std::min(low[along], child.position[along] + child.blockCentre[along] - child.blockSize[along] * 0.5f);
      high[along] = std::max(high[along], child.position[along] + child.blockCentre[along] + child.blockSize[along] * 0.5f);
    }
    auto& collider = bone.AddComponent<eng::BoxCollider>();
    collider.SetCenter((low + high) * 0.5f);
    collider.SetSize(high - low);
    auto& body = bone.AddComponent<eng::Rigidbody>();
    body.SetMass(mass);
    body.SetAngularDrag(0.5f);
    bone.AddComponent<CollisionParticles>();
    if (!parentBody) continue;
    if (info.joint == JointKind::Hinge) {
      auto& hinge = bone.AddComponent<eng::HingeJoint>();
      hinge.SetConnectedBody(parentBody);
      hinge.SetAxis(eng::kRight);
      hinge.SetLimits(-5.0f, 110.0f);
    } else {
      auto& ball = bone.AddComponent<eng::BallJoint>();
      ball.SetConnectedBody(parentBody);
      ball.SetAxis(eng::Vec3(0.0f, -1.0f, 0.0f));
      ball.SetLimits(50.0f, 35.0f, 20.0f);
    }
  }
}

constexpr float kBarAbove = 0.8f;  // the health bar over the titan's head

void BuildHealthBar(eng::Scene& scene, eng::GameObject& titan, TitanController& controller) {
  eng::GameObject& bar = scene.CreateObject("HealthBar", &titan.transform());
  bar.transform().SetLocalPosition(Vec3(0.0f, kStandardTitanHeight + kBarAbove, 0.0f));
  if (auto* body = titan.GetComponent<LooseBody>()) {
    body->healthBar = &bar;
    body->barAbove = kBarAbove;
  }
  auto& canvas = bar.AddComponent<eng::Canvas>();
  canvas.renderMode = eng::Canvas::Mode::WorldSpace;
  canvas.worldSize = eng::Vec2(200.0f, 26.0f);
  canvas.worldUnitsPerPixel = 0.012f;

  eng::GameObject& back = scene.CreateObject("Back", &bar.transform());
  back.AddComponent<eng::RectTransform>().Stretch();
  back.AddComponent<eng::Image>().color = eng::Color(0.1f, 0.08f, 0.1f, 0.85f);

  eng::GameObject& area = scene.CreateObject("FillArea", &bar.transform());
  area.AddComponent<eng::RectTransform>().Stretch(4.0f);
  eng::GameObject& fill = scene.CreateObject("Fill", &area.transform());
  auto& fillRect = fill.AddComponent<eng::RectTransform>();
  fill.AddComponent<eng::Image>().color = eng::Color(0.92f, 0.2f, 0.18f, 1.0f);

  auto& slider = bar.AddComponent<eng::Slider>();
  slider.SetFillRect(&fillRect);
  slider.SetMinValue(0.0f);
  controller.healthSlider = &slider;
}

}  // namespace

eng::Template MakeTitanTemplate(const TitanKind& kind, const EffectData& impact) {
  auto look = std::make_shared<TitanLook>(MakeLook(kind));
  const std::shared_ptr<const eng::AnimatorController> motion = TitanMotion();
  const eng::Template impactEffect = MakeEffectTemplate(impact, false);  // played at each ground impact
  return eng::Template(kind.name, [kind, look, motion, impactEffect](eng::Scene& scene) -> eng::GameObject& {
    const bool loose = kind.bodyType == "LooseCharacter";
    eng::GameObject& titan = scene.CreateObject(kind.name);
    titan.SetTag("Enemy");
    titan.transform().SetLocalScale(Vec3(kind.height / kStandardTitanHeight));

    eng::GameObject& model = scene.CreateObject("Model", &titan.transform());
    const std::vector<eng::GameObject*> bones = BuildSkeleton(scene, model.transform(), "");
    if (loose)
      BuildLooseModel(scene, bones, *look, titan.AddComponent<LooseBody>());
    else
      BuildWholeModel(scene, bones, *look);

    auto& ragdollController = titan.AddComponent<RagdollController>();
    ragdollController.typeBodyCharacter = loose ? TypeBodyCharacter::LooseCharacter : TypeBodyCharacter::WholeCharacter;
    ragdollController.animatedModel = &model;
    const float shadowRadius = kShadowRadius * kind.height / kStandardTitanHeight;
    auto& shadow = model.AddComponent<BlobShadow>();
    shadow.radius = shadowRadius;
    shadow.ground = &titan;
    if (!loose) {
      eng::GameObject& ragdoll = scene.CreateObject("Ragdoll", &titan.transform());
      const std::vector<eng::GameObject*> ragdollBones = BuildSkeleton(scene, ragdoll.transform(), "Ragdoll");
      BuildRagdoll(scene, ragdollBones, *look);
      // The fallen body's shadow follows its hips.
      auto& fallen = ragdollBones.front()->AddComponent<BlobShadow>();
      fallen.radius = shadowRadius;
      fallen.ground = &titan;
      ragdollController.ragdoll = &ragdoll;
      ragdoll.SetActive(false);
      // While alive a single capsule takes the shots and meets the gun.
      auto& body = titan.AddComponent<eng::CapsuleCollider>();
      body.SetRadius(0.95f);
      body.SetHeight(kStandardTitanHeight);
      body.SetCenter(Vec3(0.0f, kStandardTitanHeight * 0.5f, 0.0f));
    }
    eng::GameObject& effect = impactEffect.Build(scene);
    effect.transform().SetParent(&titan.transform(), false);
    ragdollController.collisionParticles = effect.GetComponent<eng::ParticleSystem>();

    auto& agent = titan.AddComponent<eng::NavMeshAgent>();
    agent.radius = WalkingRadius(kind);
    agent.height = kind.height;
    agent.stoppingDistance = 0.5f;

    auto& animator = titan.AddComponent<eng::Animator>();
    animator.SetController(motion);

    auto& flash = titan.AddComponent<HitFlash>();
    flash.glow = AddGlow(scene, titan.transform(), kHitGlow, 0.0f, kHitFlashSeconds, eng::ParticleSimulationSpace::World);
    flash.size = kHitFlashSize * kind.height / kStandardTitanHeight;

    auto& controller = titan.AddComponent<TitanController>();
    controller.anim = &animator;
    controller.agent = &agent;
    controller.walkCycleSpeed = kTitanWalkCycleSpeed * kind.height / kStandardTitanHeight;
    auto& sounds = titan.AddComponent<TitanSounds>();
    sounds.stepSound = kind.stepSound.id;
    sounds.fallSound = kind.fallSound.id;
    BuildHealthBar(scene, titan, controller);
    return titan;
  });
}

}  // namespace Tolvik::Level
