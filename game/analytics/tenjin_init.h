// Connects the attribution client when the game starts and again on every resume; the first one
// is kept across scene loads and a later copy removes its own object. Its API key is a setting
// (INK_TITANS_ATTRIBUTION_KEY or attribution.key in the user's configuration folder); without a
// well-formed key the client is not connected.
#pragma once
#include <string>

#include "engine/core/component.h"

namespace Tolvik::Scripts::Tolvalytics {

class TenjinInit : public eng::Behaviour {
 public:
  static constexpr const char* kKeyVariable = "INK_TITANS_ATTRIBUTION_KEY";
  static constexpr const char* kKeyFile = "attribution.key";

  // Whether a connector has been set up in this run.
  static inline bool _isInit = false;

  void Start() override;
  void OnApplicationPause(bool paused) override;
  void TenjinConnect();

 private:
  std::string apiKey_;  // empty when missing or malformed
};

}  // namespace Tolvik::Scripts::Tolvalytics
