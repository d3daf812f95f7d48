// The named kinds that levels and weapons refer to: titans, projectiles, effects, travel paths,
// environments, weapon pattern outlines and colour schemes. Each is one file in its folder of
// assets/ and is known by the file's name without ".json".
#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/level/sound_ref.h"
#include "game/level/color32.h"

namespace Tolvik::Level {

struct TitanKind {
  std::string name;
  std::string bodyType = "WholeCharacter";  // or "LooseCharacter": built of pieces shots knock loose
  float height = 6.0f;                      // metres, head to feet
  Color32 color;
  SoundRef stepSound;  // each footstep, louder as the titan comes closer
  SoundRef fallSound;  // falling dead or collapsing
};

// Every titan's body is built this tall and scaled to its kind's height.
inline constexpr float kStandardTitanHeight = 6.0f;
// How far from its centre a titan of the kind keeps other titans and walls.
inline float WalkingRadius(const TitanKind& kind) { return 1.1f * kind.height / kStandardTitanHeight; }

struct ProjectileKind {
  std::string name;
  std::string kind = "Bullet";  // or "Grenade"
  float radius = 0.1f;
  float mass = 0.1f;
  Color32 color;
  std::string effectContact;  // effect shown where it strikes
};

struct EffectData {
  std::string name;
  Color32 color;
  int count = 12;        // particles per burst
  float lifetime = 0.5f;  // seconds
  float speed = 3.0f;
  float size = 0.2f;
  SoundRef sound;  // played where the effect bursts
};

// A travel path: a smooth curve through control points with triggers, each at a position 0..1
// of the path's length; every trigger is the arrival at a battle place.
struct PathData {
  std::string name;
  std::vector<eng::Vec3> points;
  std::vector<float> triggers;
  std::vector<float> money;  // positions 0..1 of the money pick-ups along the path
  int32_t moneyCount = 10;   // what each pick-up is worth
};

// An environment: the ground and the blocks of buildings around the battle.
struct EnvironmentData {
  struct Block {
    eng::Vec3 position{0.0f};
    eng::Vec3 size{1.0f};
  };
  std::string name;
  Color32 groundColor;
  eng::Vec2 groundSize{200.0f, 200.0f};
  std::vector<Block> buildings;
  std::string colorScheme;  // applied when the environment is first shown; empty: the scene's scheme
};

// The first building whose footprint, widened by `clearance` on every side, holds `at` (on the
// ground, whatever its height); null when `at` stands clear of them all.
inline const EnvironmentData::Block* BuildingAt(const EnvironmentData& environment, const eng::Vec3& at, float clearance) {
  for (const EnvironmentData::Block& block : environment.buildings)
    if (std::fabs(at.x - block.position.x) < block.size.x * 0.5f + clearance &&
        std::fabs(at.z - block.position.z) < block.size.z * 0.5f + clearance)
      return &block;
  return nullptr;
}

// The outline of a weapon the player traces, in world units of the drawing view.
struct PatternData {
  std::string name;
  std::vector<eng::Vec2> outline;
};

struct ColorSchemeData {
  std::string name;
  Color32 skyColor1, skyColor2, fogColor, fogColor1, buildingsColor, highlightColor;
};

}  // namespace Tolvik::Level
