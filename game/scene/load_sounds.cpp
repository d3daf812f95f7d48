#include "engine/audio/audio.h"
#include "game/scene/scene_builders.h"
#include "game/state/game_sounds.h"

namespace Tolvik::Level {

void LoadSounds(Content& content) {
  auto load = [&](SoundRef& sound, int maxVoices) {
    if (sound.bytes) sound.id = eng::Audio::Load(sound.name, *sound.bytes, maxVoices);
  };
  // A gun firing ten times a second keeps three shots ringing, not a pile of them.
  for (auto& [name, weapon] : content.weapons) load(weapon.weaponData.ShotSound, 3);
  for (auto& [name, titan] : content.titans) {
    load(titan.stepSound, 4);
    load(titan.fallSound, 3);
  }
  for (auto& [name, effect] : content.effects) load(effect.sound, 4);
  for (const SceneSoundName& s : kSceneSounds) load(content.scene.sounds.*s.member, 3);
  Tolvik::Utils::GameSounds::sounds = content.scene.sounds;
}

}  // namespace Tolvik::Level
