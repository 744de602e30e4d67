/*
 * Passes game events and ad revenue on to the shared AnalyticsSink. SendEvent is static and needs
 * no live component, while ad revenue is reported through an instance. Awake and OnDestroy only
 * settle which copy holds Instance.
 */
#include "services/AnalyticsManager.h"

#include "core/AppConfig.h"
#include "platform/analytics/AnalyticsSink.h"
#include "platform/log/Log.h"
#include "platform/scene/ClassInstance.h"
#include "platform/scene/GameObject.h"

namespace sv {

void AnalyticsActivator::Activate() {
  AnalyticsSink& sdk = AnalyticsSink::GetInstance();
  _isFirstLaunch();
  AnalyticsSink::Config config;
  config.apiKey = AppConfig::Get().analyticsApiKey;
  config.handleFirstActivationAsUpdate = false;
  sdk.Activate(config);
}

bool AnalyticsActivator::_isFirstLaunch() {
  Log::Info(std::string("FIRST LAUNCH ") + AnalyticsSink::Name());
  IsFirstLaunch = true;
  return true;
}

// Placement is the second parameter but the last member. Seven of the eight arguments are strings,
// so a swapped pair would still compile.
AnalyticsManager::AdRevenueEvent::AdRevenueEvent(std::string platform, std::string placement,
                                                 std::string format, std::string network,
                                                 std::string currency, std::string priceAccuracy,
                                                 double value, std::string unitID)
    : Platform(std::move(platform)),
      Format(std::move(format)),
      Network(std::move(network)),
      Currency(std::move(currency)),
      PriceAccuracy(std::move(priceAccuracy)),
      Value(value),
      UnitID(std::move(unitID)),
      Placement(std::move(placement)) {}

// Neither name nor value is escaped, so both must be free of quotes and backslashes.
void AnalyticsManager::SendEvent(const std::string& eventName, const std::string& parameterName,
                                 const std::string& parameterValue) {
  // Joined as plain text on purpose: the values sent are quest numbers.
  std::string text = "{\"" + parameterName + "\": \"" + parameterValue + "\"}";
  AnalyticsSink::GetInstance().ReportEvent(eventName, text);
  Log::Info("SEND EVENT " + eventName + " " + parameterName + " " + parameterValue);
}

// Only the value and its currency reach the sink; the other fields of the event are not sent.
void AnalyticsManager::HandleAdRevenueEvent(const AdRevenueEvent& e) {
  AnalyticsSink::GetInstance().ReportAdRevenue(e.Value, e.Currency);
}

void AnalyticsManager::Awake() {
  // A later copy must return here, before its dying object is marked to outlive the scene.
  if (!ClaimFirstInstance(Instance, this)) {
    Destroy(&gameObject());
    return;
  }
  DontDestroyOnLoad(&gameObject());
}

void AnalyticsManager::OnDestroy() { ReleaseInstance(Instance, this); }

}  // namespace sv
