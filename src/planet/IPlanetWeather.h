#pragma once

namespace sv {

// What a planet asks of its weather component.
class IPlanetWeather {
 public:
  virtual ~IPlanetWeather() = default;
  virtual int GetCurrentWeather() const = 0;
};

}  // namespace sv
