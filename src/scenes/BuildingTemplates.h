#pragma once

#include <string>

namespace sv {

class ContentDatabase;
struct BuildingDef;

// One object template per building of the content, named "Building" + Name: the building
// component of its kind (an ElectricityBase with the content's type, radius, times and
// capacity for powered kinds, a BuildingBase for the rest) on a root on the building layer, the
// drawn model as the child "Model", a box volume around it with the free-room box baked from
// it, a hidden wire template, and for batteries the floating energy label. Solar panels carry
// their SolarPanel. Registering again replaces the templates.
void RegisterBuildingTemplates(const ContentDatabase& content);

std::string BuildingTemplateName(const BuildingDef& def);

}  // namespace sv
