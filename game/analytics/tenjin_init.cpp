/*
 * Reads and checks the attribution key once in Start, then connects with it there and on each
 * resume; an empty apiKey_ makes TenjinConnect do nothing.
 */
#include "game/analytics/tenjin_init.h"

#include "engine/analytics/attribution_client.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/analytics/analytics_secret.h"

namespace Tolvik::Scripts::Tolvalytics {

void TenjinInit::Start() {
  if (_isInit) {
    scene().Destroy(gameObject());
    return;
  }
  const AnalyticsSecret key = ReadAnalyticsSecret(kKeyVariable, kKeyFile);
  if (key.value.empty())
    eng::Log("Attribution: no API key set (" + key.source + "); the attribution client is not connected");
  else if (!IsWellFormedAttributionKey(key.value))
    eng::LogWarning("Attribution: the API key from " + key.source +
                    " is malformed (expected 32 upper-case letters and digits); the attribution client is not connected");
  else
    apiKey_ = key.value;
  TenjinConnect();
  scene().KeepAcrossLoads(gameObject());
  // Set even without a usable key, so that a later copy still removes itself instead of reading
  // the key and logging its message again.
  _isInit = true;
}

void TenjinInit::OnApplicationPause(bool paused) {
  if (!paused) TenjinConnect();
}

void TenjinInit::TenjinConnect() {
  if (apiKey_.empty()) return;
  eng::AttributionClient::GetInstance(apiKey_).Connect();
}

}  // namespace Tolvik::Scripts::Tolvalytics
