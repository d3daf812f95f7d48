/*
 * Keeps a flat disc as a separate scene object and places it under the caster in each late update.
 * Because the disc is not a child, enabling, disabling and destroying the caster are passed on to
 * it by hand.
 */
#include "game/battle/blob_shadow.h"

#include <algorithm>
#include <memory>

#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace {
constexpr float kLift = 0.04f;          // above the ground, so the disc never flickers into it
constexpr float kFadeHeight = 14.0f;    // a caster this high above the ground casts the smallest disc
constexpr float kSmallest = 0.35f;

const std::shared_ptr<eng::Mesh>& DiscMesh() {
  static const std::shared_ptr<eng::Mesh> disc = eng::Mesh::Disc(0.5f, 20);
  return disc;
}

const std::shared_ptr<eng::Material>& ShadowMaterial() {
  static const std::shared_ptr<eng::Material> shade = [] {
    // As dark as two layers of 0.32 over each other: 1 - 0.68 * 0.68.
    auto m = eng::Material::Create(eng::Shader::Unlit, eng::Color(0.05f, 0.04f, 0.06f, 0.5376f));
    m->blend = eng::BlendMode::Alpha;
    return m;
  }();
  return shade;
}
}  // namespace

void BlobShadow::OnEnable() {
  if (!disc_) {
    eng::GameObject& disc = scene().CreateObject(gameObject().name() + "Shadow");
    disc.AddComponent<eng::MeshRenderer>(DiscMesh(), ShadowMaterial());
    disc_ = &disc;
  }
  disc_->SetActive(true);
  // Placed at once, so a disc shown again does not appear where it was last left.
  LateUpdate();
}

void BlobShadow::OnDisable() {
  if (disc_) disc_->SetActive(false);
}

void BlobShadow::OnDestroy() {
  if (disc_) scene().Destroy(*disc_);
}

void BlobShadow::LateUpdate() {
  if (!disc_) return;
  if (ground) groundY = ground->transform().position().y;
  const eng::Vec3 at = transform().position();
  const float rise = std::clamp((at.y - groundY) / kFadeHeight, 0.0f, 1.0f);
  // With radius 1, a caster 7 above the ground has rise 0.5 and a disc 1.35 across.
  const float size = 2.0f * radius * (1.0f - rise * (1.0f - kSmallest));
  eng::Transform& t = disc_->transform();
  t.SetPosition(eng::Vec3(at.x, groundY + kLift, at.z));
  t.SetLocalScale(eng::Vec3(size, 0.01f, size));
}

void CastPieceShadow(eng::GameObject& piece) {
  if (piece.GetComponent<BlobShadow>()) return;
  const eng::Transform& body = piece.transform().root();
  const eng::Vec3 size = piece.transform().lossyScale();
  // A piece that is its own root takes its underside as ground: at y 3 and height 2, that is 2.
  // Otherwise the root's height serves.
  const float groundY = &body == &piece.transform() ? piece.transform().position().y - size.y * 0.5f : body.position().y;
  auto& shadow = piece.AddComponent<BlobShadow>();
  shadow.radius = 0.55f * std::max(size.x, size.z);
  shadow.groundY = groundY;
  // Applies the radius and ground set just above without waiting for the next late update.
  shadow.LateUpdate();
}
