#pragma once

namespace sv {

class BeaconBuilding;
class GameObject;
class TurretBuilding;
struct BuildingDef;

// What the turret and beacon templates carry beyond the common building parts, wired to the
// named parts of their model (the child "Model"): the turret's gun ("Yaw"), muzzle at the
// end of its "Barrel", tracer, flashes and sounds, and the content's range, delay, damage and
// cost; the beacon's name label (at "LabelAnchor" unless the template has one), its
// checkpoint sparkle and default name.
void AddTurretParts(GameObject& root, TurretBuilding& turret, const BuildingDef& def);
void AddBeaconParts(GameObject& root, BeaconBuilding& beacon, const BuildingDef& def);

}  // namespace sv
