#pragma once

namespace sv {

class MeshRenderer;
class Planet;
class Player;
struct PlayerDef;

// The astronaut of the gameplay scene at `firstPlanet`'s spawn point: the shared model in
// the saved suit colours with its idle, run and rightHold clips, the path-following agent on
// graph `graphIndex`, the path line, the destination and mining markers, the laser and the
// heal burst.
Player* BuildPlayerObject(Planet& firstPlanet, int graphIndex, const PlayerDef& def);

// Dresses an astronaut model in the colours the menu's skin screen stored ("skinData").
void WearSavedSkin(MeshRenderer& renderer);

}  // namespace sv
