// Item hints and navigation targets in the real gameplay scene: which deposits get a
// marker, what the player is told, how long the markers stay, and arriving at a target.
#include "guidance/hints/HintManager.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryManager.h"
#include "inventory/OreResource.h"
#include "planet/Spawnable.h"
#include "platform/loc/Localization.h"
#include "platform/log/Log.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/OffscreenMarker.h"
#include "quests/QuestSceneFixture.h"

namespace sv {
namespace {

class HintManagerTest : public QuestSceneTest {
 protected:
  HintManager* Hints() const { return HintManager::instance; }
  // A deposit of `item` with a point-sized collider `distance` units from the astronaut,
  // straight out along the ground's tangent.
  OreResource* DepositAt(const std::string& item, float distance, float angle = 0.0f) {
    const Vector3 at = player->GetPosition();
    const Vector3 up = planet->GetNormalFromPoint(at);
    // The angle is in radians, with 0 pointing along +x. Normalising after the projection keeps
    // the full distance along the tangent; a direction parallel to up would leave nothing to
    // normalise.
    const Vector3 along =
        Vec3::Normalize(Vec3::ProjectOnPlane(Vector3(std::cos(angle), 0.0f, std::sin(angle)), up));
    // Inactive until the collider radius and the item are set, so the deposit never becomes active
    // half configured.
    GameObject* go = GameObject::Create("test deposit", nullptr, false);
    go->transform().SetPosition(at + along * distance);
    go->AddComponent<SphereCollider>()->radius = 0.01f;
    auto* ore = go->AddComponent<OreResource>();
    ore->itemToCollect = InventoryItemData(ItemCatalogue::GetItemByName(item), 1);
    go->SetActive(true);
    return ore;
  }
  // A marker belongs to a deposit when it is parented directly to it. Empty references in the list
  // are skipped.
  int MarkersOn(const OreResource* ore) const {
    int n = 0;
    for (const Ref<GameObject>& h : Hints()->hints)
      if (h && h->transform().parent() == &ore->transform()) ++n;
    return n;
  }
};

TEST_F(HintManagerTest, DepositsWithinTwentyUnitsAreMarkedWithTheItemsPicture) {
  // Aetherite grows only on Ember: none of the planet's own deposits take part.
  OreResource* near = DepositAt("Aetherite", 20.0f - 0.02f, 0.0f);
  OreResource* edge = DepositAt("Aetherite", 20.0f - 0.02f, 2.0f);
  // Less the 0.01 collider radius this is still 20.49 units away, outside the range of 20, while
  // the two at 19.98 are inside.
  OreResource* far = DepositAt("Aetherite", 20.5f, 4.0f);
  // Much closer than the others, so only its item can keep it unmarked.
  OreResource* other = DepositAt("Quartz", 5.0f, 1.0f);
  RunFrames(2);
  LogCapture log;
  HintManager::ShowHint(ItemCatalogue::GetItemByName("Aetherite"));
  EXPECT_EQ(MarkersOn(near), 1);
  EXPECT_EQ(MarkersOn(edge), 1);
  EXPECT_EQ(MarkersOn(far), 0);
  EXPECT_EQ(MarkersOn(other), 0);
  ASSERT_EQ(Hints()->hints.size(), 2u);
  auto* marker = Hints()->hints.front()->GetComponent<OffscreenMarker>();
  ASSERT_TRUE(marker && marker->isActiveAndEnabled());
  EXPECT_TRUE(marker->showImage);
  EXPECT_TRUE(log.Has("Toast: " + Localization::Format(Localization::Get("fndnearby"), 2)));

  // The markers are still there after 420 frames (7 s) and gone by frame 460 (about 7.67 s), which
  // brackets the 7.5 s lifetime.
  RunFrames(7 * 60);
  EXPECT_EQ(Hints()->hints.size(), 2u);
  RunFrames(40);  // 7.5 seconds of game time
  EXPECT_TRUE(Hints()->hints.empty());
}

// In game time the first hint would end at 7.5 s; the second, shown at 5 s, ends at 12.5 s. The
// check at 12 s fails if the first hint's timer can still clear the second's markers, and the last
// one falls at 13 s because the stopped second does not count.
TEST_F(HintManagerTest, ASecondHintReplacesTheFirstAndLivesItsOwnTime) {
  OreResource* a = DepositAt("Aetherite", 5.0f, 0.0f);
  OreResource* b = DepositAt("Cobalt", 5.0f, 3.0f);
  RunFrames(2);
  HintManager::ShowHint(ItemCatalogue::GetItemByName("Aetherite"));
  RunFrames(5 * 60);
  HintManager::ShowHint(ItemCatalogue::GetItemByName("Cobalt"));
  EXPECT_EQ(MarkersOn(a), 0);
  EXPECT_EQ(MarkersOn(b), 1);
  RunFrames(7 * 60);  // past the first hint's end, inside the second's
  EXPECT_EQ(MarkersOn(b), 1);
  Time::SetTimeScale(0.0f);  // a stopped clock holds the markers
  RunFrames(60);
  EXPECT_EQ(MarkersOn(b), 1);
  Time::SetTimeScale(1.0f);
  RunFrames(60);
  EXPECT_EQ(Hints()->hints.size(), 0u);
}

TEST_F(HintManagerTest, WhatThePlayerIsToldDependsOnStationsAndDeposits) {
  struct Case {
    const char* item;
    std::string told;
  };
  // Expected lines are built from the same localization keys, so the cases do not depend on the
  // wording of a language. One item must lead to a dialog naming the Workbench, the other to a
  // plain toast.
  const Case cases[] = {
      {"IronPlate", "Dialog: " + Localization::Format(Localization::Get("cancrftin"),
                                                      Localization::Get("IronPlate"),
                                                      Localization::Get("Workbench"))},
      {"StimPack", "Toast: " + Localization::Get("notfnd")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // A capture per case, opened before the call, so that one item's message is not mistaken for
    // the other's.
    LogCapture log;
    HintManager::ShowHint(ItemCatalogue::GetItemByName(c.item));
    EXPECT_TRUE(log.Has(c.told));
  }
}

TEST_F(HintManagerTest, APermanentHintKeepsMarkingDepositsThatComeUp) {
  LogCapture log;
  Hints()->ShowHitPermanent(ItemCatalogue::GetItemByName("Aetherite"));
  EXPECT_FALSE(log.Contains("Toast:")) << "no 'nothing found' while it keeps looking";
  // Placed after the request, so a single search at the time of the call could not find it.
  OreResource* later = DepositAt("Aetherite", 6.0f);
  RunFrames(3 * 60);
  EXPECT_EQ(MarkersOn(later), 1);
  // Three more seconds of looking must not stack a second marker on a deposit that already has
  // one.
  RunFrames(3 * 60);
  EXPECT_EQ(MarkersOn(later), 1) << "one marker per deposit";
}

TEST_F(HintManagerTest, AMinedOutDepositLosesItsPointerUntilItGrowsBack) {
  OreResource* ore = DepositAt("Aetherite", 5.0f);
  // The deposit counts as mined out while its model is inactive, so the test needs a model it can
  // switch off and on.
  ore->model.Reset(GameObject::Create("Model", &ore->transform()));
  RunFrames(2);
  HintManager::ShowHint(ItemCatalogue::GetItemByName("Aetherite"));
  ASSERT_EQ(Hints()->hints.size(), 1u);
  // The same marker is checked throughout: breaking the deposit turns it off, and growing back
  // turns it on again without a new hint.
  auto* marker = Hints()->hints.front()->GetComponent<OffscreenMarker>();
  ore->model->SetActive(false);  // broken
  RunFrames(1);
  EXPECT_FALSE(marker->isActiveAndEnabled());
  ore->model->SetActive(true);  // respawned
  RunFrames(1);
  EXPECT_TRUE(marker->isActiveAndEnabled());
}

// Reporting the arrival moves the main quest from 17 to 18, so the selected index shows whether
// and how often it was reported.
TEST_F(HintManagerTest, ArrivingWithinThreeUnitsOfATargetReportsLocateOnce) {
  Main()->TakeQuest(17);  // locate landmark_wreck: its event sets the marker
  ASSERT_EQ(Hints()->navigationTargets.size(), 1u);
  OffscreenMarker* marker = Hints()->navigationTargets.front().get();
  ASSERT_TRUE(marker && marker->isActiveAndEnabled());
  const Vector3 target = marker->transform().position();
  const Vector3 up = PlanetManager::GetNearPlanet(target)->GetNormalFromPoint(target);
  const Vector3 along = Vec3::Normalize(Vec3::ProjectOnPlane({1, 0, 0}, up));
  struct Step {
    float distance;
    int expectedIndex;
  };
  // The steps run in order on one quest: 3.1 is outside the 3-unit radius, 2.95 is inside and
  // advances the quest, and 1.0 must not advance it again.
  for (const Step s : {Step{3.1f, 17}, Step{2.95f, 18}, Step{1.0f, 18}}) {
    SCOPED_TRACE(s.distance);
    player->playerTransform->SetPosition(target + along * s.distance);
    RunFrames(1);
    EXPECT_EQ(Main()->selectedID, s.expectedIndex);
  }
  EXPECT_TRUE(Hints()->navigationTargets.empty());
  // Arrival takes the marker off the target list and disables it; the component itself is still
  // there to be asked.
  EXPECT_FALSE(marker->enabled());
}

TEST_F(HintManagerTest, TheInventorysWhereButtonClosesItAndShowsTheHint) {
  OreResource* ore = DepositAt("Aetherite", 6.0f);
  RunFrames(2);
  InventoryManager* inventory = InventoryManager::Instance;
  inventory->AddItem(InventoryItemData(ItemCatalogue::GetItemByName("Aetherite"), 1), false);
  inventory->TriggerMode();
  RunFrames(2);
  ASSERT_TRUE(inventory->ModeEnabled());
  ASSERT_TRUE(inventory->whereButton && inventory->whereButton->activeSelf());
  // No frame runs between the click and the checks, so closing the inventory and placing the
  // marker must both happen within the call.
  inventory->whereButton->GetComponent<Button>()->onClick.Invoke();
  EXPECT_TRUE(view->ModeEnabled());
  EXPECT_EQ(MarkersOn(ore), 1);
}

// An unknown name must not leave an empty entry among the navigation targets.
TEST_F(HintManagerTest, NavigationToSomethingNeverPlacedIsIgnored) {
  Hints()->AddNavigationTo("no_such_landmark");
  EXPECT_TRUE(Hints()->navigationTargets.empty());
}

}  // namespace
}  // namespace sv
