// Multicast event: subscribers are called in the order they were added. Member handlers are added
// and removed by identity (object and method); callables by the token Add returns. A handler may
// remove itself or others while the event is being raised; handlers added meanwhile wait for the
// next raise. Handlers on engine objects that have been destroyed are skipped and dropped.
#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace eng {

template <class Signature>
class Event;

template <class... Args>
class Event<void(Args...)> {
 public:
  using Token = int;

  template <class T>
  void Add(T& obj, void (T::*method)(Args...)) {
    Entry e = MakeEntry(obj, method);
    T* target = &obj;
    e.fn = [target, method](Args... args) { (target->*method)(args...); };
    entries_.push_back(std::move(e));
  }
  template <class T>
  void Remove(T& obj, void (T::*method)(Args...)) {
    const Entry key = MakeEntry(obj, method);
    for (Entry& e : entries_)
      if (!e.removed && !Dead(e) && e.object == key.object && e.method == key.method) {
        Drop(e);
        return;
      }
  }
  Token Add(std::function<void(Args...)> fn) {
    Entry e;
    e.token = ++lastToken_;
    e.fn = std::move(fn);
    entries_.push_back(std::move(e));
    return e.token;
  }
  void Remove(Token token) {
    for (Entry& e : entries_)
      if (!e.removed && e.token == token) {
        Drop(e);
        return;
      }
  }

  void Invoke(Args... args) {
    ++depth_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
      if (entries_[i].removed) continue;
      if (Dead(entries_[i])) {
        Drop(entries_[i]);
        continue;
      }
      auto fn = entries_[i].fn;  // the handler may remove itself while it runs
      fn(args...);
    }
    if (--depth_ == 0 && dirty_) Compact();
  }
  void operator()(Args... args) { Invoke(std::forward<Args>(args)...); }

  void Clear() {
    for (Entry& e : entries_) e.removed = true;
    dirty_ = true;
    if (depth_ == 0) Compact();
  }
  bool empty() const {
    for (const Entry& e : entries_)
      if (!e.removed && !Dead(e)) return false;
    return true;
  }

 private:
  using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
  struct Entry {
    const void* object = nullptr;
    MethodBytes method{};
    Token token = 0;
    std::function<void(Args...)> fn;
    std::shared_ptr<LifeToken> life;
    bool removed = false;
  };

  template <class T>
  static Entry MakeEntry(T& obj, void (T::*method)(Args...)) {
    static_assert(sizeof(method) <= sizeof(MethodBytes), "member pointer wider than expected");
    Entry e;
    e.object = &obj;
    std::memcpy(e.method.data(), &method, sizeof(method));
    if constexpr (std::is_base_of_v<Object, T>) e.life = static_cast<const Object&>(obj).Life();
    return e;
  }
  // A handler whose object has been destroyed: never called, and never the one a later object
  // built at the same address removes.
  static bool Dead(const Entry& e) { return e.life && !e.life->alive; }
  void Drop(Entry& e) {
    e.removed = true;
    dirty_ = true;
    if (depth_ == 0) Compact();
  }
  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    dirty_ = false;
  }

  std::vector<Entry> entries_;
  Token lastToken_ = 0;
  int depth_ = 0;
  bool dirty_ = false;
};

}  // namespace eng
