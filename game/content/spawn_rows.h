// Where titans enter a battle: a row of six points from a battle place's own point, back along -X
// when they come from the top and along -Z from any other side. A level that stays put goes on
// with the row the last travelling level left, so a row may be used in every environment.
#pragma once
#include "engine/core/math.h"
#include "game/level/level_records.h"

namespace Tolvik::Level {

inline constexpr int kSpawnRowLength = 6;
inline constexpr float kFirstRowSpacing = 4.0f;  // a level's first place, and the row the game starts with
inline constexpr float kLaterRowSpacing = 2.0f;  // every later place of a travelling level

inline eng::Vec3 SpawnRowPoint(const eng::Vec3& start, ::Direction direction, float spacing, int i) {
  const eng::Vec3 axis = direction == ::Direction::Top ? eng::Vec3(1.0f, 0.0f, 0.0f) : eng::Vec3(0.0f, 0.0f, 1.0f);
  return start - axis * (spacing * static_cast<float>(i));
}

}  // namespace Tolvik::Level
