// Hands out the ids 0 to count - 1 in random order without repeating one until every id has been
// handed out, then starts a new pass.
#pragma once
#include <cstdint>
#include <vector>

namespace Tolvik::Utils {

class RandomNoRepeate {
 public:
  void Init();
  void SetCount(int32_t value);
  void RemoveID(int32_t removeID);
  // A random id of the current pass; an empty pool is refilled first. With a count of 0 or less
  // there is nothing to hand out and the result is -1.
  int32_t GetAvailable();
  // Takes the id at this position of the pool; -1 when availableId is not below the count.
  int32_t GetAvailableAtId(int32_t availableId);

  const std::vector<int32_t>& available() const { return available_; }
  int32_t count() const { return count_; }

 private:
  void CheckAvailableIds();

  std::vector<int32_t> available_;
  int32_t count_ = 0;
};

}  // namespace Tolvik::Utils
