// A reference from one content record to another asset by name. Content files name what they
// refer to; the scene resolves the name to the asset it built, so code reads `asset` directly.
#pragma once
#include <memory>
#include <string>

template <class T>
struct AssetRef {
  std::string name;
  std::shared_ptr<T> asset;

  explicit operator bool() const { return asset != nullptr; }
  T* operator->() const { return asset.get(); }
  T& operator*() const { return *asset; }
};
