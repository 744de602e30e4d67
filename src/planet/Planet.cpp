#include "planet/Planet.h"

#include "planet/IPlanetWeather.h"
#include "planet/PlanetGenerator.h"

namespace sv {

float Planet::GetRadius() const {
  return generator ? generator->Radius : 0.0f;
}

Vector3 Planet::GetRandomLandHit() const {
  return generator ? generator->GetRandomPoint() : transform().position();
}

Vector3 Planet::GetNormalFromPoint(const Vector3& point) const {
  return Vec3::Normalize(point - transform().position());
}

int Planet::GetWeatherType() const {
  return weather ? weather->GetCurrentWeather() : 0;
}

}  // namespace sv
