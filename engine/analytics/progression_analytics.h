// The game-analytics client: initialisation and progression events (a status and a name).
#pragma once
#include <string>
#include <string_view>

namespace eng {

enum class ProgressionStatus { Undefined, Start, Complete, Fail };
std::string_view ToString(ProgressionStatus status);

struct ProgressionAnalytics {
  static void Initialize();
  static bool IsInitialized();
  static void AddProgressionEvent(ProgressionStatus status, const std::string& progression);

  static void ResetState();  // for Analytics::Reset
};

}  // namespace eng
