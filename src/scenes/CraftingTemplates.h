#pragma once

namespace sv {

class BuildingBase;
class DrillBuilding;
class ElectricityCraftBuilding;
class GameObject;
struct BuildingDef;

// The crafting-station and drill parts of their building templates: the components with
// the content's recipes and drill values, the floating labels, the working particles, the
// drill's reach ring, line look and loot burst.
ElectricityCraftBuilding* AddCraftStation(GameObject& root, const BuildingDef& def);
DrillBuilding* AddDrill(GameObject& root, const BuildingDef& def);
// Once the model is built: the station's "Glow" and the drill's "Head", and the labels set
// just above the model's top `top`.
void AttachCraftingParts(GameObject& root, BuildingBase& building, float top);

}  // namespace sv
