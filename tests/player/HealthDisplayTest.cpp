#include "core/IDamageble.h"
#include "player/HealthDisplay.h"
#include "player/HealthDisplayUnit.h"
#include "player/HealthFixture.h"

namespace sv {
namespace {

// A thing that takes damage, as the enemies do.
class Target : public Component, public IDamageble {
 public:
  float health = 40;
  void OnDamaged(float damage) override { health -= damage; }
  float GetHealth() const override { return health; }
  float GetMaxHealth() const override { return 40; }
  Transform* GetTransform() override {
    return IsDestroyPending() || gameObject().IsDestroyPending() ? nullptr : &transform();
  }
};

class HealthDisplayTest : public HealthTest {
 protected:
  Target* Place(float distance) {
    GameObject* go = GameObject::Create("Target");
    go->transform().SetPosition(GroundNear(distance));
    return go->AddComponent<Target>();
  }
  // High over the astronaut, out of the bars' range.
  Target* PlaceAbove(float height) {
    GameObject* go = GameObject::Create("Target");
    go->transform().SetPosition(player->GetPosition() +
                                planet->GetNormalFromPoint(player->GetPosition()) * height);
    return go->AddComponent<Target>();
  }
  static HealthDisplayUnit* Bar(Target* t) {
    return t->GetComponentInChildren<HealthDisplayUnit>();
  }
};

TEST_F(HealthDisplayTest, AHitNearbyShowsABarASecondPerHitThatFollowsTheHealth) {
  Target* near = Place(8);
  Target* far = PlaceAbove(21);
  ASSERT_GT(glm::distance(far->transform().position(), player->GetPosition()),
            HealthDisplay::kRange);
  near->AddDamage(10);
  far->AddDamage(10);
  EXPECT_EQ(far->health, 30.0f);  // damaged all the same, only no bar
  EXPECT_EQ(Bar(far), nullptr);
  ASSERT_NE(Bar(near), nullptr);
  near->AddDamage(10);  // one bar, one more second
  EXPECT_NEAR(HealthDisplay::Instance->SecondsLeft(near), 2.0f, 0.02f);
  EXPECT_EQ(HealthDisplay::Instance->BarCount(), 1);
  RunFrames(60);
  EXPECT_NEAR(Bar(near)->GetFilled(), 0.5f, 0.02f);  // eased to 20 of 40
  RunFrames(65);
  EXPECT_EQ(HealthDisplay::Instance->BarCount(), 0);
  RunFrames(1);
  EXPECT_EQ(Bar(near), nullptr);
}

TEST_F(HealthDisplayTest, ABarWhoseThingIsDestroyedGoesTheNextFrame) {
  Target* t = Place(6);
  t->AddDamage(5);
  ASSERT_EQ(HealthDisplay::Instance->BarCount(), 1);
  Destroy(&t->gameObject());
  RunFrames(2);
  EXPECT_EQ(HealthDisplay::Instance->BarCount(), 0);
  // Another thing may take the freed place; the old entry does not come back to it.
  Target* next = Place(6);
  EXPECT_LT(HealthDisplay::Instance->SecondsLeft(next), 0.0f);
}

}  // namespace
}  // namespace sv
