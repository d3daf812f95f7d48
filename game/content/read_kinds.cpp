#include <algorithm>
#include <array>
#include <cmath>

#include "game/content/readers.h"

namespace Tolvik::Level {

namespace {

// A text member that must be one of a few words.
void Word(ObjectReader& r, const char* key, std::string& out, std::initializer_list<const char*> words) {
  // Read into a local first, so that out keeps its default when the word is unknown.
  std::string value;
  if (!r.String(key, value, Need::Optional)) return;
  std::string known;
  for (const char* w : words) {
    if (value == w) {
      out = value;
      return;
    }
    // Builds the list for the error message. For a projectile kind of "Rocket" it grows to
    // "Bullet" and then "Bullet, Grenade"; a match returns before it is needed.
    known += (known.empty() ? "" : ", ") + std::string(w);
  }
  r.Error(key, "must be one of " + known + " (got " + Shown(value) + ")");
}

// A traveller rides along the path at a set speed: it must have a length, and no point may repeat
// the one before it (such a step has no direction to face).
void CheckPathLength(ObjectReader& r, const std::vector<eng::Vec3>& points) {
  float length = 0.0f;
  for (size_t i = 1; i < points.size(); ++i) {
    const float step = glm::length(points[i] - points[i - 1]);
    // Points less than 1 cm apart count as repeated. Only neighbours are compared, so a path may
    // come back to an earlier point. The return leaves the length of a path already reported
    // unjudged.
    if (step < 0.01f) {
      r.Error("points[" + std::to_string(i) + "]", "repeats the point before it");
      return;
    }
    length += step;
  }
  // Points at (0, 0, 0), (0, 0, 0.6) and (0.3, 0, 0.6) make steps of 0.6 and 0.3, and their total
  // of 0.9 m is refused.
  if (length < 1.0f) r.Error("points", "must make a path at least 1 m long (got " + std::to_string(length) + " m)");
}

// The outline is the picture the player traces, scaled to fit the paper: it must enclose an area,
// or there is nothing to trace. No point may repeat the one before it, and the area must fill at
// least a tenth of the outline's box (a line folded on itself fills none).
void CheckOutline(ObjectReader& r, const std::vector<eng::Vec2>& outline) {
  eng::Vec2 lo = outline[0], hi = outline[0];
  for (const eng::Vec2& p : outline) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const eng::Vec2 box = hi - lo;
  const float longest = std::max(box.x, box.y);
  if (!(longest > 0.0f)) {
    r.Error("outline", "must enclose an area (all its points are the same)");
    return;
  }
  double twiceArea = 0.0;
  for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    if (i > 0 && glm::length(outline[i] - outline[j]) < 0.001f * longest) {
      r.Error("outline[" + std::to_string(i) + "]", "repeats the point before it");
      return;
    }
    twiceArea += static_cast<double>(outline[j].x) * outline[i].y - static_cast<double>(outline[i].x) * outline[j].y;
  }
  const double share = std::fabs(twiceArea) / 2.0 / (static_cast<double>(box.x) * box.y);
  if (!(share >= 0.1))
    r.Error("outline", "must enclose an area of at least a tenth of its box (got " +
                           NumberText(std::round((std::isfinite(share) ? share : 0.0) * 1000.0) / 1000.0) + ")");
}

}  // namespace

void ReadTitanKind(ObjectReader& r, const AssetFiles& files, TitanKind& out) {
  Word(r, "bodyType", out.bodyType, {"WholeCharacter", "LooseCharacter"});
  r.Float("height", out.height, Need::Optional, 0.5f, 100.0f);
  r.Color("color", out.color, Need::Optional);
  ReadSound(r, "stepSound", files, out.stepSound);
  ReadSound(r, "fallSound", files, out.fallSound);
}

void ReadProjectileKind(ObjectReader& r, const Content& c, ProjectileKind& out) {
  Word(r, "kind", out.kind, {"Bullet", "Grenade"});
  // Wider shots are lost as they leave the gun: from about 2 m none of the first levels is won.
  r.Float("radius", out.radius, Need::Optional, 0.01f, 1.0f);
  r.Float("mass", out.mass, Need::Optional, 0.001f, 1000.0f);
  r.Color("color", out.color, Need::Optional);
  AssetRef<EffectData> effect;
  if (r.Name("effectContact", effect, Need::Required, c.effects, "effect")) out.effectContact = effect.name;
}

void ReadEffect(ObjectReader& r, const AssetFiles& files, EffectData& out) {
  r.Color("color", out.color, Need::Optional);
  r.Int("count", out.count, Need::Optional, 0, 1000);
  r.Float("lifetime", out.lifetime, Need::Optional, 0.0f, 60.0f);
  r.Float("speed", out.speed, Need::Optional, 0.0f, 1000.0f);
  r.Float("size", out.size, Need::Optional, 0.0f, 100.0f);
  ReadSound(r, "sound", files, out.sound);
}

void ReadPath(ObjectReader& r, PathData& out) {
  // The length is checked only on a list that was read without error, so a missing or too short
  // list is not reported twice.
  if (r.Vec3List("points", out.points, Need::Required, 2)) CheckPathLength(r, out.points);
  r.Array("triggers", Need::Required, [&](const Json& v, const std::string& path, size_t) {
    float at = 0.0f;
    // Here path is the place of the value in the JSON, for messages, and not the travel path. A
    // bad entry is left out while the others keep the file's order.
    if (ReadUnitFloat(r.problems(), r.file(), path, v, at)) out.triggers.push_back(at);
  });
  r.Array("money", Need::Optional, [&](const Json& v, const std::string& path, size_t) {
    float at = 0.0f;
    if (ReadUnitFloat(r.problems(), r.file(), path, v, at)) out.money.push_back(at);
  });
  r.Int("moneyCount", out.moneyCount, Need::Optional, 0, 1000);
}

void ReadEnvironment(ObjectReader& r, const Content& c, EnvironmentData& out) {
  AssetRef<ColorSchemeData> scheme;
  if (r.Name("colorScheme", scheme, Need::Optional, c.colorSchemes, "colour scheme")) out.colorScheme = scheme.name;
  r.Color("groundColor", out.groundColor, Need::Optional);
  r.Vec2("groundSize", out.groundSize, Need::Optional);
  r.Objects("buildings", Need::Optional, [&](ObjectReader& b, size_t) {
    // A fresh block for each entry, so a member that fails to read leaves the default origin or
    // unit size and not the values of the building before.
    EnvironmentData::Block block;
    b.Vec3("position", block.position, Need::Required);
    b.Vec3("size", block.size, Need::Required);
    out.buildings.push_back(block);
  });
}

void ReadPattern(ObjectReader& r, PatternData& out) {
  if (r.Vec2List("outline", out.outline, Need::Required, 3)) CheckOutline(r, out.outline);
}

void ReadColorScheme(ObjectReader& outer, ColorSchemeData& out) {
  // The colours sit one object deeper in the file, hence the outer reader. All are required, so a
  // scheme is never a mix of chosen and default colours without a problem being reported.
  outer.Object("colorScheme", Need::Required, [&](ObjectReader& r) {
    r.Color("skyColor1", out.skyColor1, Need::Required);
    r.Color("skyColor2", out.skyColor2, Need::Required);
    r.Color("fogColor", out.fogColor, Need::Required);
    r.Color("fogColor1", out.fogColor1, Need::Required);
    r.Color("buildingsColor", out.buildingsColor, Need::Required);
    r.Color("highlightColor", out.highlightColor, Need::Required);
  });
}

}  // namespace Tolvik::Level
