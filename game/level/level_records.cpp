/*
 * Gives enumerators their names as static text that the caller must not free.
 */
#include "game/level/level_records.h"

const char* ToString(TypeWeapon type) {
  switch (type) {
    case TypeWeapon::Gun: return "Gun";
    case TypeWeapon::Automatic: return "Automatic";
    case TypeWeapon::MachineGun: return "MachineGun";
    case TypeWeapon::GrenadeLauncher: return "GrenadeLauncher";
  }
  // Reached only by a value outside the enumerators, such as 7 cast to TypeWeapon;
  // ToString(Direction) falls back to "Top" likewise.
  return "Gun";
}

const char* ToString(Direction direction) {
  switch (direction) {
    case Direction::Top: return "Top";
    case Direction::Left: return "Left";
    case Direction::Right: return "Right";
    case Direction::Down: return "Down";
  }
  return "Top";
}
