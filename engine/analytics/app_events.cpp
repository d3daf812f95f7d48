/*
 * Submits the client's actions and events to Analytics and tracks whether initialisation has
 * succeeded. Init stores the callback before asking the backend for the outcome, because
 * FinishInit may run at once and takes the callback from there.
 */
#include "engine/analytics/app_events.h"

#include <utility>

#include "engine/analytics/analytics.h"

namespace eng {
namespace {
constexpr const char* kClient = "app_events";
bool initialized = false;
std::function<void()> pendingDone;

void SubmitAction(const char* action, AnalyticsParams params = {}) {
  AnalyticsEntry entry;
  entry.client = kClient;
  entry.kind = "action";
  entry.name = action;
  entry.params = std::move(params);
  Analytics::Submit(std::move(entry));
}
}  // namespace

bool AppEvents::IsInitialized() { return initialized; }

void AppEvents::Init(std::function<void()> onDone) {
  SubmitAction("init");
  pendingDone = std::move(onDone);
  switch (Analytics::Backend().InitOutcomeFor(kClient)) {
    case AnalyticsBackend::InitOutcome::Succeed: FinishInit(true); break;
    case AnalyticsBackend::InitOutcome::Fail: FinishInit(false); break;
    case AnalyticsBackend::InitOutcome::Pending: break;
  }
}

void AppEvents::FinishInit(bool success) {
  // A later failed attempt does not undo an earlier success.
  initialized = initialized || success;
  SubmitAction("init_done", {{"success", success}});
  // The stored callback is emptied before it runs, so a second FinishInit does not repeat it, and
  // an Init made from inside it can store a new one.
  if (auto done = std::exchange(pendingDone, nullptr)) done();
}

void AppEvents::ActivateApp() { SubmitAction("activate"); }

void AppEvents::LogAppEvent(const std::string& name, std::optional<float> valueToSum, AnalyticsParams params) {
  AnalyticsEntry entry;
  entry.client = kClient;
  entry.kind = "event";
  entry.name = name;
  entry.value = valueToSum;
  entry.params = std::move(params);
  Analytics::Submit(std::move(entry));
}

void AppEvents::ResetState() {
  initialized = false;
  pendingDone = nullptr;
}

}  // namespace eng
