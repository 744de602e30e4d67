#pragma once

#include <string>

namespace sv {

class GameObject;
class MeshRenderer;
class Planet;
class Player;
struct PlayerDef;

// The astronaut of the gameplay scene at `firstPlanet`'s spawn point: the shared model in
// the saved suit colours with its idle, run and rightHold clips, the path-following agent on
// graph `graphIndex`, the path line, the destination and mining markers, the laser and the
// heal burst.
Player* BuildPlayerObject(Planet& firstPlanet, int graphIndex, const PlayerDef& def);

// The idle clip of the astronaut's limbs and head only, for a figure whose body something
// else turns (the menu's): the arms sway, the head looks about. Plays at once.
void AnimateIdleLimbs(GameObject& holder, const std::string& body);

// Dresses an astronaut model in the colours the menu's skin screen stored ("skinData").
void WearSavedSkin(MeshRenderer& renderer);

}  // namespace sv
