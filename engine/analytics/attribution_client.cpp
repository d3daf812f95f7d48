/*
 * Keeps one client for the current key and reports its connections through Analytics.
 */
#include "engine/analytics/attribution_client.h"

#include <memory>

#include "engine/analytics/analytics.h"

namespace eng {
namespace {
std::unique_ptr<AttributionClient>& Instance() {
  static std::unique_ptr<AttributionClient> instance;
  return instance;
}
}  // namespace

AttributionClient& AttributionClient::GetInstance(const std::string& apiKey) {
  auto& instance = Instance();
  // Replacing destroys the previous client and its connect count, so a reference must not be kept
  // across a call with another key.
  if (!instance || instance->apiKey_ != apiKey) instance.reset(new AttributionClient(apiKey));
  return *instance;
}

std::string AttributionClient::KeyTail() const {
  // A key of four characters or fewer gives an empty tail, which would otherwise be the whole key.
  return apiKey_.size() > 4 ? apiKey_.substr(apiKey_.size() - 4) : std::string();
}

void AttributionClient::Connect() {
  ++connects_;
  AnalyticsEntry entry;
  entry.client = "attribution";
  entry.kind = "action";
  entry.name = "connect";
  entry.params = {{"key_tail", KeyTail()}};
  Analytics::Submit(std::move(entry));
}

void AttributionClient::ResetState() { Instance().reset(); }

}  // namespace eng
