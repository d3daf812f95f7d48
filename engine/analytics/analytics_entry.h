// What an analytics client hands to the backend: one event, progression or client action, with
// its parameters in the order they were added.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

using AnalyticsValue = std::variant<int, bool, float, std::string>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

struct AnalyticsEntry {
  std::string client;          // "mobile", "progression", "app_events", "attribution"
  std::string kind;            // "event", "progression" or "action"
  std::string name;            // event name, progression name or action name
  std::string status;          // progression status; empty for the other kinds
  std::optional<float> value;  // value to sum of an app event
  AnalyticsParams params;
  float gameTime = 0.0f;       // filled in by Analytics::Submit
};

// Value of a parameter by key, or null when absent.
const AnalyticsValue* FindParam(const AnalyticsParams& params, const std::string& key);

}  // namespace eng
