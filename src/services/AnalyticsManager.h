#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace sv {

// Starts the analytics service once when the app starts.
class AnalyticsActivator {
 public:
  static inline bool IsFirstLaunch = false;
  static void Activate();
  static bool _isFirstLaunch();
};

// The component through which the game reports to analytics. One live instance; it survives
// scene changes and a later copy removes itself.
class AnalyticsManager : public Component {
 public:
  static inline AnalyticsManager* Instance = nullptr;

  struct AdRevenueEvent {
    std::string Platform;
    std::string Format;
    std::string Network;
    std::string Currency;
    std::string PriceAccuracy;
    double Value = 0.0;
    std::string UnitID;
    std::string Placement;
    AdRevenueEvent() = default;
    AdRevenueEvent(std::string platform, std::string placement, std::string format,
                   std::string network, std::string currency, std::string priceAccuracy,
                   double value, std::string unitID);
  };

  // Reports `eventName` with the one-member parameter text {"<name>": "<value>"}.
  static void SendEvent(const std::string& eventName, const std::string& parameterName,
                        const std::string& parameterValue);
  void HandleAdRevenueEvent(const AdRevenueEvent& e);

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace sv
