// Storage for many records of one type side by side, in the order they are made, each place
// reused once its record is gone: the per-step passes over thousands of bodies read neighbouring
// memory, as a game that keeps its bodies in one array does.
#pragma once
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace eng::physics_detail {

template <class T>
class Pool {
 public:
  Pool() = default;
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  // Hands records back to the pool they came from.
  struct Delete {
    Pool* pool = nullptr;
    void operator()(T* t) const { pool->Free(t); }
  };
  using Ptr = std::unique_ptr<T, Delete>;

  template <class... Args>
  Ptr Make(Args&&... args) {
    void* place;
    if (!free_.empty()) {
      place = free_.back();
      free_.pop_back();
    } else {
      if (used_ == kChunk) {
        chunks_.push_back(std::make_unique<Cell[]>(kChunk));
        used_ = 0;
      }
      place = &chunks_.back()[used_++];
    }
    return Ptr(new (place) T(std::forward<Args>(args)...), Delete{this});
  }

 private:
  static constexpr size_t kChunk = 256;
  struct alignas(alignof(T) > 16 ? alignof(T) : 16) Cell {
    unsigned char bytes[sizeof(T)];
  };
  void Free(T* t) {
    t->~T();
    free_.push_back(t);
  }

  std::vector<std::unique_ptr<Cell[]>> chunks_;
  size_t used_ = kChunk;
  std::vector<void*> free_;
};

}  // namespace eng::physics_detail
