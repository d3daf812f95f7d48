/*
 * Keeps a pool of the ids not yet handed out. Each draw erases its id, and an empty pool is
 * rebuilt at the next draw. SetCount must come before the first draw, since a count of 0 leaves
 * nothing to refill from.
 */
#include "game/state/random_no_repeate.h"

#include <algorithm>

#include "engine/core/random.h"

namespace Tolvik::Utils {

void RandomNoRepeate::Init() {
  available_.clear();
  for (int32_t id = 0; id < count_; ++id) available_.push_back(id);
}

void RandomNoRepeate::SetCount(int32_t value) {
  count_ = value;
  Init();
}

void RandomNoRepeate::RemoveID(int32_t removeID) {
  if (const auto it = std::find(available_.begin(), available_.end(), removeID); it != available_.end())
    available_.erase(it);
}

int32_t RandomNoRepeate::GetAvailable() {
  CheckAvailableIds();
  if (available_.empty()) return -1;
  const int position = eng::Random::Range(0, static_cast<int>(available_.size()));
  const int32_t id = available_[static_cast<size_t>(position)];
  available_.erase(available_.begin() + position);
  return id;
}

int32_t RandomNoRepeate::GetAvailableAtId(int32_t availableId) {
  if (availableId < 0 || availableId >= count_) return -1;
  CheckAvailableIds();
  // A position within the count but past the shrunken pool starts a new pass early: with a count
  // of 5 and 2 ids left, position 3 refills the pool and takes id 3.
  if (static_cast<size_t>(availableId) >= available_.size()) Init();
  const int32_t id = available_[static_cast<size_t>(availableId)];
  available_.erase(available_.begin() + availableId);
  return id;
}

void RandomNoRepeate::CheckAvailableIds() {
  if (available_.empty()) Init();
}

}  // namespace Tolvik::Utils
