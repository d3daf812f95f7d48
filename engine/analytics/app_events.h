// The social-network app-events client: initialisation with a completion callback, activating the
// app, and app events with an optional value to sum and parameters.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/analytics/analytics_entry.h"

namespace eng {

struct AppEvents {
  static bool IsInitialized();
  // Starts initialisation; `onDone` runs when it ends, successfully or not (check IsInitialized).
  static void Init(std::function<void()> onDone);
  static void ActivateApp();
  static void LogAppEvent(const std::string& name, std::optional<float> valueToSum = std::nullopt,
                          AnalyticsParams params = {});
  // Ends an initialisation the backend left pending (tests).
  static void FinishInit(bool success);

  static void ResetState();  // for Analytics::Reset
};

}  // namespace eng
