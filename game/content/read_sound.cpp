#include "game/content/readers.h"

namespace Tolvik::Level {

bool ReadSound(ObjectReader& r, const char* key, const Content& c, SoundRef& out) {
  std::string name;
  if (!r.String(key, name, Need::Optional)) return false;
  // A plain file name: content never reaches outside its sounds folder.
  if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == "..") {
    r.Error(key, "must be the name of a file in sounds/ (got \"" + name + "\")");
    return false;
  }
  // A file that is there but cannot be played is named on its own.
  if (!c.sounds.contains(name)) {
    r.Error(key, "sound file sounds/" + name + ": no such sound file");
    return false;
  }
  out.name = name;
  return true;
}

}  // namespace Tolvik::Level
