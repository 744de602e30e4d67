#pragma once

#include "enemies/RedSphereMove.h"
#include "enemies/Worm.h"
#include "platform/render/Graphics.h"
#include "platform/scene/Templates.h"
#include "player/HealthFixture.h"

namespace sv {

// The real gameplay scene with the defence part, drawn each frame (with no device) so that
// "on screen" means what it means in the game.
class EnemyTest : public HealthTest {
 protected:
  void SetUp() override {
    HealthTest::SetUp();
    FrameLoop::renderPhase.Subscribe([] { Graphics::RenderFrame(); });
  }

  // An enemy of the content's template `id`, placed on the ground `distance` from the
  // astronaut as the planet spawner places them.
  GameObject* Place(const std::string& id, float distance, Vector3 direction = {1, 0, 0}) {
    const Vector3 ground = distance > 0 ? GroundNear(distance, direction) : player->GetPosition();
    const Vector3 at =
        planet->transform().position() + planet->GetNormalFromPoint(ground) * planet->GetRadius();
    return Instantiate(Templates::Get(id), at, Quat::identity());
  }
  Worm* PlaceWorm(float distance) { return Place("worm", distance)->GetComponent<Worm>(); }
  RedSphereMove* PlaceSphere(float distance, Vector3 direction = {1, 0, 0}) {
    return Place("redsphere", distance, direction)->GetComponent<RedSphereMove>();
  }
};

}  // namespace sv
