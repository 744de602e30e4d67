/*
 * Converts building kinds to names and back through one shared table, so the two directions cannot
 * disagree.
 */
#include "content/BuildingDef.h"

namespace sv {
namespace {

// A new kind needs a row here, or ToString gives "?" for it.
constexpr std::pair<const char*, BuildingKind> kKinds[] = {
    {"CraftStation", BuildingKind::CraftStation}, {"SolarPanel", BuildingKind::SolarPanel},
    {"Generator", BuildingKind::Generator},       {"Battery", BuildingKind::Battery},
    {"Drill", BuildingKind::Drill},               {"Turret", BuildingKind::Turret},
    {"Beacon", BuildingKind::Beacon},             {"Ship", BuildingKind::Ship},
    {"Monument", BuildingKind::Monument}};

}  // namespace

const char* ToString(BuildingKind kind) {
  for (auto& [name, k] : kKinds)
    if (k == kind) return name;
  return "?";
}

// The match is exact: "turret" gives nothing, "Turret" gives the kind.
std::optional<BuildingKind> ParseBuildingKind(const std::string& text) {
  for (auto& [name, k] : kKinds)
    if (text == name) return k;
  return std::nullopt;
}

}  // namespace sv
