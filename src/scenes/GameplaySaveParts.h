#pragma once

#include <string>

namespace sv {

class GameObject;
class RectTransform;

// The save game's pieces of the gameplay scene: what shows a save happening, and the world
// played when the scene is started on its own (`--scene gameplay`).
namespace GameplaySaveParts {

// A small "Saving…" pill over every mode's panel, in its own slot under the health bar
// (HudLayout), hidden until a save shows it.
GameObject* BuildSaveIndicator(RectTransform* ui);

// Off by default, so that tests building the scene on its own play no world; the app turns
// it on.
void UseDebugWorldWhenStartedAlone(bool on);
bool DebugWorldWanted();

// The folder id of the debug world, created ("Debug world", a fixed seed) on first use and
// remembered in the stored settings; empty when it cannot be created.
std::string DebugWorldId();

}  // namespace GameplaySaveParts

}  // namespace sv
