// Starts and activates the social-network app-events client, and logs app events to it; a name
// logged before the client is ready is kept (the latest one) and sent once it is.
#pragma once
#include <string>

#include "engine/core/component.h"

namespace Tolvik::Scripts::Tolvalytics {

class TolFacebookAnalytics : public eng::Behaviour {
 public:
  static inline std::string savedMessage;

  void Awake() override;
  static void InitCallback();

  static void Log(const std::string& text);
  static void LogStartLevelEvent(int level);
  static void LogAchieveLevelEvent(int level);
  static void LogFailedLevelEvent(int level);
};

}  // namespace Tolvik::Scripts::Tolvalytics
