#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/math/Math.h"

namespace sv {

class Button;
class Camera;
class GameObject;
class InputTouch;
class Player;
class RectTransform;
class Scene;
class VirtualCamera;

// What the gameplay scene hands to the subsystems that add their own objects to it (the
// inventory screen, building placement, quests, ...), so they need not edit its builder.
struct GameplaySceneContext {
  RectTransform* ui = nullptr;        // the canvas root; panels go above the touch field
  InputTouch* touchField = nullptr;
  Player* player = nullptr;
  Camera* mainCamera = nullptr;
  VirtualCamera* planetCamera = nullptr;
  // Input modes go under it: they register, in creation order, right after the planet view,
  // the pause and the cutscene, when the scene activates it at the end of the build.
  GameObject* modesRoot = nullptr;
};
using GameplayScenePart = std::function<void(GameplaySceneContext&)>;
// Adds (or, by the same name, replaces) a part; parts run in the order first added. An empty
// part is skipped.
void AddGameplayScenePart(const std::string& name, GameplayScenePart part);

// A HUD button for the scene and its parts: flat blue with a bold label named by the
// localization key `key` (or showing `text` when the key is empty), pinned at `anchor` of
// `parent` with its pivot there too, `position` away from it.
Button* HudButton(RectTransform* parent, const std::string& name, const std::string& key,
                  Vector2 anchor, Vector2 size, Vector2 position,
                  std::function<void()> onClick = {}, const std::string& text = "");
// A HUD strip along the bottom of `parent`, full width and `height` tall, in `color`: where a
// mode's carousel and its buttons sit.
RectTransform* HudStrip(RectTransform* parent, const std::string& name, float height,
                        const Color& color);

// "gameplay": the star system of the selected world (planets from content, the sun), the
// astronaut at the first planet's spawn point, the camera rig, the touch surface under the
// interface panels, the input modes (planet view, pause, cutscene), screen manager, camera
// shake and the save system with its hooks. Registering replaces any earlier "gameplay"
// builder.
void RegisterGameplayScene();
// The "gameplay" builder itself, for scenes that are the gameplay scene and something more.
void BuildGameplayScene(Scene& scene);

}  // namespace sv
