// Settings of a further attribution service the game does not talk to yet. The developer key is a
// setting (INK_TITANS_DEV_KEY or dev.key in the user's configuration folder), read when the
// component is created and never logged.
#pragma once
#include <string>

#include "engine/core/component.h"

namespace Tolvik::Scripts::Tolvalytics {

class TolAppsFlyer : public eng::Behaviour {
 public:
  static constexpr const char* kDevKeyVariable = "INK_TITANS_DEV_KEY";
  static constexpr const char* kDevKeyFile = "dev.key";

  std::string appIdIOs = "Number Only";
  bool isDebug = false;
  bool remoteConfig = false;

  void Awake() override;
  void Init() {}
  const std::string& devKey() const { return devKey_; }

 private:
  std::string devKey_;
};

}  // namespace Tolvik::Scripts::Tolvalytics
