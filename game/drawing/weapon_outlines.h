// The weapon shapes the player traces: each is an outline of points in the content files, turned
// into its pattern picture when content is read. The tutorial hand follows the same points.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "game/content/content_problem.h"

struct WeaponOutline {
  std::vector<eng::Vec2> points;  // in world units of the drawing view, around the picture's pivot
  std::shared_ptr<eng::Sprite> pattern;
};

// Reads `file` ({"outlines": [{"name": ..., "points": [[x, y], ...]}, ...]}); every problem goes
// to `problems` with its JSON path. Outlines need at least three points and a unique name.
std::map<std::string, WeaponOutline> ReadWeaponOutlines(Tolvik::Content::Problems& problems, const std::string& file);
