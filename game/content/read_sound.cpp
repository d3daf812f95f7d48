/*
 * Turns a sound name from the content into a SoundRef holding the file's bytes, once the name, the
 * file's presence, its reading and its sound format have passed in that order. The first failure
 * is reported and leaves out untouched.
 */
#include "engine/audio/audio.h"
#include "game/content/readers.h"

namespace Tolvik::Level {

bool ReadSound(ObjectReader& r, const char* key, const AssetFiles& files, SoundRef& out) {
  std::string name;
  // An absent key also returns false, so false alone does not mean an error.
  if (!r.String(key, name, Need::Optional)) return false;
  // A plain file name: content never reaches outside its sounds folder.
  if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == "..") {
    r.Error(key, "must be the name of a file in sounds/ (got \"" + name + "\")");
    return false;
  }
  const std::string file = "sounds/" + name;
  if (!files.Contains(file)) {
    r.Error(key, "sound file " + file + ": no such sound file");
    return false;
  }
  eng::FileRead read = files.Read(file);
  if (!read.bytes) {
    r.Error(key, "sound file " + file + ": " + read.error);
    return false;
  }
  if (auto problem = eng::Audio::CheckSound(*read.bytes)) {
    r.Error(key, "sound file " + file + ": " + *problem);
    return false;
  }
  out.name = name;
  out.bytes = std::make_shared<const std::string>(std::move(*read.bytes));
  return true;
}

}  // namespace Tolvik::Level
