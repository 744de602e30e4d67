#include <optional>

#include "content/ContentDatabase.h"
#include "input/CutsceneInput.h"
#include "persistence/SaveSystem.h"
#include "planet/PlanetSpawner.h"
#include "planet/Spawnable.h"
#include "platform/scene/Find.h"
#include "scenes/MiningPart.h"
#include "player/GameplayFixture.h"
#include "scenes/GameplaySaveParts.h"

namespace sv {
namespace {

// A new world entered from the menu: through the loading sequence, its opening plays; once
// it is over the planet view is on and the camera looks down on the astronaut, who stands at
// the first planet's spawn point.
class EnterWorldTest : public GameplayTest {
 protected:
  void BeforeScene() override { EnterNewWorld("Arrival", 777); }
};

TEST_F(EnterWorldTest, NewWorldPlaysItsOpeningThenTheCameraFindsTheAstronaut) {
  CutsceneInput* cutscene = CutsceneInput::Instance;
  ASSERT_TRUE(cutscene->IsPlaying());
  EXPECT_FALSE(player->gameObject().activeSelf());
  cutscene->SkipCutscene(true);
  RunFrames(120);
  EXPECT_TRUE(view->ModeEnabled());
  EXPECT_EQ(BaseInputMode::SelectedMode(), view);
  const Vector3 spawn = PlanetManager::Instance->planets.front()->planetSpawnpoint->position();
  EXPECT_LT(glm::length(player->GetPosition() - spawn), 0.5f);
  const Vector3 centre = planet->transform().position();
  const Vector3 cam = view->mainCamera->transform().position();
  EXPECT_GT(glm::dot(Vec3::Normalize(cam - centre), Vec3::Normalize(spawn - centre)), 0.98f);
}

// From the moment the loading sequence stops the clock until it restarts it, no game time
// passes, though building the scene registers the pause mode (whose turn-off sets the scale
// back to 1) and selects the planet view and the cutscene.
class LoadingClockTest : public EnterWorldTest {
 protected:
  void LoadingFrame() override {
    if (!GameplayLoading::Instance || GameplayLoading::Instance->loadingValue < 1) return;
    if (!stoppedAt) stoppedAt = Time::timeAsDouble();
    if (Loading::IsLoading) {
      lastLoadingFrame = Time::timeAsDouble();
      if (SaveSystem::IsLoaded()) sawSaveLoaded = true;
    }
  }
  std::optional<double> stoppedAt;
  double lastLoadingFrame = -1;
  bool sawSaveLoaded = false;
};

TEST_F(LoadingClockTest, GameTimeStandsStillFromTheSceneLoadToTheEndOfLoading) {
  ASSERT_TRUE(stoppedAt);
  EXPECT_TRUE(sawSaveLoaded);  // the watch covered generation and the save's load
  EXPECT_EQ(lastLoadingFrame, *stoppedAt);
  // Once loading is over the clock runs again.
  const double before = Time::timeAsDouble();
  RunFrames(2);
  EXPECT_GT(Time::timeAsDouble(), before);
}

// `--scene gameplay`: the scene on its own plays the debug world, made on first use, loads it
// once the planets exist and saves it with the indicator showing.
class DebugWorldTest : public GameplayTest {
 protected:
  void BeforeScene() override { GameplaySaveParts::UseDebugWorldWhenStartedAlone(true); }
  void TearDown() override {
    GameplaySaveParts::UseDebugWorldWhenStartedAlone(false);
    GameplayTest::TearDown();
  }
};

TEST_F(DebugWorldTest, TheSceneStartedAlonePlaysAndSavesTheDebugWorld) {
  ASSERT_TRUE(WorldSelector::SelectedWorld);
  EXPECT_EQ(WorldSelector::SelectedWorld->WorldName, "Debug world");
  EXPECT_TRUE(SaveSystem::IsLoaded());
  // A new world: its opening plays, and the astronaut waits at the spawn point.
  ASSERT_TRUE(CutsceneInput::Instance->IsPlaying());
  const Vector3 spawn = PlanetManager::Instance->planets.front()->planetSpawnpoint->position();
  EXPECT_LT(glm::length(player->GetPosition() - spawn), 0.5f);

  GameObject* indicator = SaveSystem::Instance->saveObjectIndicator.get();
  ASSERT_NE(indicator, nullptr);
  EXPECT_FALSE(indicator->activeSelf());
  ASSERT_TRUE(SaveSystem::SaveGame());
  EXPECT_TRUE(indicator->activeSelf());
  EXPECT_TRUE(indicator->activeInHierarchy());
  const auto file = *WorldSelector::WorldFolderPath(WorldSelector::SelectedWorld->FolderId) /
                    WorldSelector::kWorldDataFile;
  EXPECT_TRUE(std::filesystem::exists(file));
  RunFrames(120);
  EXPECT_FALSE(indicator->activeSelf());

  // The same world next time, not a new one.
  EXPECT_EQ(GameplaySaveParts::DebugWorldId(), WorldSelector::SelectedWorld->FolderId);
  EXPECT_EQ(WorldSelector::GetWorldList().size(), 1u);
}

}  // namespace
}  // namespace sv

namespace sv {
namespace {

// Worlds whose nearest walkable ground at the first planet's spawn direction is a pocket
// that no path leaves (a triangle at a cliff foot, an enclosed basin): the astronaut starts
// on the main walkable region, every planet's spawn point lies there, and the spawners' first
// top-ups put nothing on ground that is not joined to it.
class TrappedStartTest : public GameplayTest, public ::testing::WithParamInterface<int32_t> {
 protected:
  void BeforeScene() override {
    auto world = WorldSelector::CreateWorld("Pocket", GetParam());
    ASSERT_TRUE(world);
    WorldSelector::SetSelectedWorld(world);
    throughLoading = true;
    MiningPart::Register();  // the planets' spawners
  }
  void TearDown() override {
    AddGameplayScenePart(MiningPart::kName, nullptr);
    GameplayTest::TearDown();
  }
  static int ComponentAt(const NavGraph& graph, const Vector3& point, float reach) {
    const NavNearest n = graph.GetNearest(point, reach);
    return n.valid() ? graph.Component(n.triangle) : -1;
  }
};

TEST_P(TrappedStartTest, TheAstronautAndEverythingSpawnedStandOnTheMainRegion) {
  CutsceneInput::Instance->SkipCutscene(false);
  RunFrames(2);
  for (Planet* p : PlanetManager::Instance->planets) {
    SCOPED_TRACE(p->planetName);
    const NavGraph& graph = *NavGraphs::Find(p->generator->planetID);
    EXPECT_EQ(ComponentAt(graph, p->planetSpawnpoint->position(), 0.01f), graph.MainComponent());
  }
  const NavGraph& home = *NavGraphs::Find(planet->generator->planetID);
  EXPECT_EQ(ComponentAt(home, player->GetPosition(), 0.05f), home.MainComponent());
  // He can walk away: to the far side of the planet.
  const Vector3 centre = planet->transform().position();
  const Vector3 farSide = planet->NearestMainGroundPoint(centre - (player->GetPosition() - centre));
  std::vector<Vector3> path;
  EXPECT_TRUE(home.FindPath(player->GetPosition(), farSide, path));

  // A spawn point stored in a pocket (a save made before this was mended): the respawn
  // there puts him on the main region, next to it.
  const PlanetDef& def = ContentDatabase::Game().Planets().front();
  ASSERT_EQ(def.planetName, planet->planetName);
  const Vector3 configured = planet->transform().TransformPoint(Vec3::Normalize(def.SpawnDirection));
  const NavNearest pocket = home.GetNearest(configured);
  ASSERT_TRUE(pocket.valid());
  EXPECT_NE(home.Component(pocket.triangle), home.MainComponent()) << "the seed has no pocket";
  player->SetSpawnpoint(pocket.point);
  player->Respawn();
  RunFrames(2);
  EXPECT_EQ(ComponentAt(home, player->GetPosition(), 0.05f), home.MainComponent());

  RunFrames(11 * 60);  // the first top-ups
  int spawned = 0;
  for (PlanetSpawner* spawner : FindObjectsOfType<PlanetSpawner>()) {
    Planet* stocked = spawner->currentPlanet;
    const NavGraph& graph = *NavGraphs::Find(stocked->generator->planetID);
    const Vector3 c = stocked->transform().position();
    const float scale = stocked->GetRadius() - 0.1f;
    for (const SpawnableSettings& s : spawner->settings)
      for (const Ref<Spawnable>& copy : s.Spawned) {
        const Vector3 ground = c + Vec3::Normalize(copy->transform().position() - c) * scale;
        EXPECT_EQ(ComponentAt(graph, ground, 0.05f), graph.MainComponent())
            << stocked->planetName << " " << copy->ID;
        ++spawned;
      }
  }
  EXPECT_GT(spawned, 0);
}

INSTANTIATE_TEST_SUITE_P(PocketSeeds, TrappedStartTest, ::testing::Values(148095, 691059));

}  // namespace
}  // namespace sv
