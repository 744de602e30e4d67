#pragma once

#include <memory>

#include "platform/math/Math.h"
#include "platform/scene/Object.h"

namespace sv {

class GameObject;
class Timeline;
class Transform;

// The opening cutscene of a new world: its camera rig (the camera is the rig's child) and its
// props, and the timeline laid over them.
struct CutsceneStage {
  Ref<GameObject> rig;
  Ref<GameObject> camera;
  Ref<GameObject> props;
  Ref<GameObject> ship, capsule, trail, crater, smoke, castaway;
  Vector3 sunPosition{0};
};
// The stage of the current gameplay scene.
CutsceneStage& Stage();

// Builds the stage inactive under `root` (null: the scene root).
void BuildCutsceneStage(Transform* root, const Vector3& sunPosition);

// The timeline from content (assets/cutscene.json), laid over the scene as it stands now: the
// spawn point is only known once the first planet is generated.
std::shared_ptr<Timeline> BuildOpeningTimeline();

}  // namespace sv
