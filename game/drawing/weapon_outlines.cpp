/*
 * Loads named weapon outlines from a JSON file and draws a pattern sprite for each. A file that
 * fails to parse yields an empty map, and a bad entry is dropped while the others still load.
 */
#include "game/drawing/weapon_outlines.h"

#include "game/content/json_reader.h"
#include "game/drawing/outline_picture.h"

using namespace Tolvik::Content;

std::map<std::string, WeaponOutline> ReadWeaponOutlines(Problems& problems, const std::string& file) {
  std::map<std::string, WeaponOutline> outlines;
  const std::optional<Json> json = ParseFile(problems, file);
  if (!json) return outlines;
  ObjectReader root(problems, file, "", *json);
  root.Objects(
      "outlines", Need::Required,
      [&](ObjectReader& entry, size_t) {
        std::string name;
        WeaponOutline outline;
        const bool named = entry.String("name", name, Need::Required);
        // The name is read before this test, so an entry with both a bad name and bad points has
        // both checked.
        if (!entry.Vec2List("points", outline.points, Need::Required, 3) || !named) return;
        // The first outline with a name wins; checking here also avoids drawing a picture for the
        // duplicate.
        if (outlines.contains(name)) {
          entry.Error("name", "another outline is already named \"" + name + "\"");
          return;
        }
        const OutlinePicture pic = DrawOutlinePicture(outline.points);
        outline.pattern = eng::Sprite::FromPixels(pic.width, pic.height, pic.rgba, pic.pixelsPerUnit, pic.pivot);
        outlines.emplace(name, std::move(outline));
      },
      1);
  return outlines;
}
