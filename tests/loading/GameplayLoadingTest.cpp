#include "loading/GameplayLoading.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "input/BaseInputMode.h"
#include "loading/Loading.h"
#include "platform/loc/Localization.h"
#include "persistence/WorldSelector.h"
#include "planet/Planet.h"
#include "planet/PlanetGenerator.h"
#include "planet/PlanetManager.h"
#include "platform/nav/NavGraphs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/time/FrameLoop.h"
#include "platform/time/StartupProfile.h"
#include "platform/time/Time.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/EngineTest.h"

namespace sv {
namespace {

class GameplayLoadingTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    NavGraphs::Clear();
    // Process ID and test name together keep parallel runs out of each other's folder; remove_all
    // clears whatever an earlier run under the same name left.
    dataDir = std::filesystem::temp_directory_path() /
              ("sv-loading-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataDir);
    // The override has to be in place before CreateWorld, so that the world's folder lands under
    // the temporary path.
    DataFolder::SetOverride(dataDir);
    ASSERT_TRUE(DataFolder::Ensure());
    auto world = WorldSelector::CreateWorld("test world", 123456);
    ASSERT_TRUE(world);
    WorldSelector::SelectedWorld = world;
    PlanetGenerator::hooks().selectedWorldSeed = [] { return 123456; };
    SceneManager::RegisterScene("menu", [](Scene&) { GameObject::Create("menuRoot"); });
    // The builder runs when the scene is loaded and reads planetCount then, so a test may still
    // change the count after SetUp, as long as it does so before StartLoading.
    SceneManager::RegisterScene("gameplay", [this](Scene&) {
      // Registry and planets are created inactive and switched on last, so no component wakes
      // before its settings and references are filled in.
      GameObject* reg = GameObject::Create("planets", nullptr, false);
      auto* manager = reg->AddComponent<PlanetManager>();
      for (int i = 0; i < planetCount; ++i) {
        GameObject* go = GameObject::Create("Planet " + std::to_string(i), nullptr, false);
        go->transform().SetPosition({i * 100.0f, 0, 0});
        auto* planet = go->AddComponent<Planet>();
        auto* gen = go->AddComponent<PlanetGenerator>();
        PlanetSettings s;
        s.planetID = i;
        s.Radius = 10;
        s.IcosphereSubdivisions = 2;
        gen->ApplySettings(s);
        gen->planet = planet;
        planet->generator = gen;
        // The index is captured by value because the callback runs long after this loop has ended.
        // Entries pile up over several loads, so a test that loads twice clears the list in
        // between.
        gen->spawnerStartProcess = [this, i] { generated.push_back(i); };
        manager->planets.push_back(planet);
        go->SetActive(true);
      }
      reg->SetActive(true);
    });
    GameObject* services = GameObject::Create("services", nullptr, false);
    loader = services->AddComponent<GameplayLoading>();
    screen = services->AddComponent<Loading>();
    // Starts hidden, so a test that finds it active knows the loading screen switched it on.
    screen->loadingGroup = GameObject::Create("screen", &services->transform(), false);
    screen->loadingSlider = GameObject::Create("bar", &services->transform())->AddComponent<Slider>();
    screen->loadingText = GameObject::Create("label", &services->transform())->AddComponent<Text>();
    services->SetActive(true);
  }
  void TearDown() override {
    PlanetGenerator::hooks() = {};
    WorldSelector::SelectedWorld.reset();
    BaseInputMode::UnloadModes();
    // The base tear-down comes before the override is lifted and the folder deleted, so anything
    // written during it still goes to the temporary path.
    EngineTest::TearDown();
    NavGraphs::Clear();
    DataFolder::SetOverride({});
    std::filesystem::remove_all(dataDir);
  }
  // Runs frames until the loading screen says it is done (bounded).
  int RunUntilLoaded(int limit = 2000) {
    // The first frame is run unconditionally and not counted, which gives a load that begins on
    // the next frame the chance to raise the flag. At the limit the function simply returns with
    // IsLoading still true, so callers check the flag or the result themselves.
    int frames = 0;
    RunFrames(1);
    while (Loading::IsLoading && frames < limit) {
      RunFrames(1);
      ++frames;
    }
    return frames;
  }

  std::filesystem::path dataDir;
  int planetCount = 3;
  std::vector<int> generated;
  // Neither pointer owns anything: both components belong to the services object, which is why
  // they stay usable after the gameplay scene has replaced the previous one.
  GameplayLoading* loader = nullptr;
  Loading* screen = nullptr;
};

TEST_F(GameplayLoadingTest, GeneratesPlanetsLastFirstOneAtATimeWithTheClockStopped) {
  loader->StartLoading();
  EXPECT_TRUE(Loading::IsLoading);
  EXPECT_TRUE(screen->loadingGroup->activeSelf());
  bool sawStoppedClockWhileGenerating = false;
  int frames = 0;
  while (Loading::IsLoading && frames++ < 2000) {
    RunFrames(1);
    // The flag sticks once set, so a single frame at stage 3 with the clock at zero is enough.
    if (loader->loadingValue == 3) sawStoppedClockWhileGenerating |= Time::timeScale() == 0.0f;
  }
  EXPECT_FALSE(Loading::IsLoading);
  // The builder adds planets 0, 1, 2, so this order means they are taken from the back of the
  // registry.
  EXPECT_EQ(generated, (std::vector<int>{2, 1, 0}));
  EXPECT_TRUE(sawStoppedClockWhileGenerating);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(loader->loadingValue, 4);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "gameplay");
  for (auto* p : PlanetManager::Instance->planets) EXPECT_FLOAT_EQ(p->generator->LoadingValue, 1.0f);
}

// Frames that take no real time: only the designed waits of the screen can then hold it up.
bool LoadsInTimelessFrames() {
  // A false result leaves the load under way, and the caller has to finish it before starting
  // another.
  for (int i = 0; i < 200 && Loading::IsLoading; ++i) FrameLoop::RunFrame(0.0);
  return !Loading::IsLoading;
}

TEST_F(GameplayLoadingTest, TheStartupBenchmarkLeavesOutTheDesignedWaitsAndNothingElse) {
  loader->StartLoading();
  EXPECT_FALSE(LoadsInTimelessFrames());
  EXPECT_FALSE(StartupProfile::playable());
  RunUntilLoaded();

  generated.clear();
  // A running profile is the only difference from the first load, which got stuck in the same
  // timeless frames.
  StartupProfile::Start(StartupProfile::Clock::now());
  loader->StartLoading();
  EXPECT_TRUE(LoadsInTimelessFrames());
  EXPECT_TRUE(StartupProfile::playable());
  EXPECT_EQ(generated, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(loader->loadingValue, 4);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(screen->loadingGroup->activeSelf());  // no fade: gone at once
  // The profile is static; left running, it would cut the waits out of later tests too.
  StartupProfile::Reset();
}

TEST_F(GameplayLoadingTest, TheScreenIsDrawnThirtyTimesASecondWhileUpAndTheLastFrameAlways) {
  loader->StartLoading();
  int frames = 0, drawn = 0, keptInARow = 0, longestKept = 0;
  bool firstDrawn = false;
  while (Loading::IsLoading && frames < 5000) {
    // At 240 frames a second and 30 pictures a second, one frame in eight is drawn, which leaves
    // at most seven kept in a row.
    RunFrames(1, 1.0 / 240.0);
    const bool kept = FrameLoop::pictureKept();
    if (frames == 0) firstDrawn = !kept;
    ++frames;
    drawn += kept ? 0 : 1;
    keptInARow = kept ? keptInARow + 1 : 0;
    longestKept = std::max(longestKept, keptInARow);
  }
  ASSERT_FALSE(Loading::IsLoading);
  EXPECT_TRUE(firstDrawn);
  EXPECT_FALSE(FrameLoop::pictureKept()) << "the frame that ends the loading is drawn";
  EXPECT_LE(longestKept, 7);  // 8 frames of 1/240 s make 1/30 s
  // Multiplying avoids integer division. The drawn share must lie between a tenth and a quarter:
  // 100 drawn of 800 frames gives 1000 > 800 here and 400 < 800 below.
  EXPECT_GT(drawn * 10, frames) << "about one frame in eight is drawn";
  EXPECT_LT(drawn * 4, frames);
  // The way out is not held back either, nor is anything kept once the screen is gone.
  RunFrames(1);
  EXPECT_FALSE(FrameLoop::pictureKept());
}

TEST_F(GameplayLoadingTest, EmptyRegistryGoesStraightToTheSave) {
  planetCount = 0;
  loader->StartLoading();
  RunUntilLoaded();
  EXPECT_FALSE(Loading::IsLoading);
  EXPECT_TRUE(generated.empty());
  // The final stage is reached even though there was no planet to wait for.
  EXPECT_EQ(loader->loadingValue, 4);
}

TEST_F(GameplayLoadingTest, BarEasesByRealTimeAndTheWayBackSavesAndEmptiesTheModes) {
  loader->StartLoading();
  RunUntilLoaded();
  screen->RestartLoading();
  EXPECT_FLOAT_EQ(screen->loadingSlider->value(), 0.0f);
  // With the game clock stopped, the bar can only move if it eases by real time.
  Time::SetTimeScale(0.0f);
  screen->ShowLoading(1.0f, "x");
  FrameLoop::RunFrame(0.1);  // 2.5 x 0.1 = a quarter of the gap
  EXPECT_NEAR(screen->loadingSlider->value(), 0.25f, 1e-4f);
  // 2.5 x 0.5 = 1.25 is more than the whole gap, yet the bar must stop at exactly 1.
  FrameLoop::RunFrame(0.5);  // a frame of 0.4 s or more closes the gap
  EXPECT_FLOAT_EQ(screen->loadingSlider->value(), 1.0f);
  screen->EndLoading();

  // Any mode other than -1 will do, so that the -1 checked at the end proves a reset.
  BaseInputMode::SelectedModeID = 3;
  // The way back says what it does from its first frame, and its bar only rises.
  loader->ExitToMenu();
  EXPECT_EQ(screen->loadingText->text, Localization::Get("saving"));
  float last = screen->loadingSlider->value();
  EXPECT_FLOAT_EQ(last, 0.0f);
  for (int i = 0; i < 2000 && Loading::IsLoading; ++i) {
    RunFrames(1);
    EXPECT_NE(screen->loadingText->text, Localization::Get("loadsav"));
    // The small tolerance forgives float rounding, not a visible step back.
    ASSERT_GE(screen->loadingSlider->value(), last - 1e-6f) << "frame " << i;
    last = screen->loadingSlider->value();
  }
  RunUntilLoaded();
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "menu");
  EXPECT_EQ(BaseInputMode::SelectedModeID, -1);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  auto folder = WorldSelector::WorldFolderPath(WorldSelector::SelectedWorld->FolderId);
  ASSERT_TRUE(folder);
  EXPECT_TRUE(Files::FileExists(*folder / "worlddata.txt"));
}

TEST_F(GameplayLoadingTest, ASecondCopyRemovesItselfAndTheFirstKeepsWorking) {
  GameObject* again = GameObject::Create("again");
  again->AddComponent<GameplayLoading>();
  again->AddComponent<Loading>();
  RunFrames(1);
  EXPECT_EQ(GameplayLoading::Instance, loader);
  EXPECT_EQ(Loading::Instance, screen);
  loader->StartLoading();
  RunUntilLoaded();
  // Three entries, not six: the planets were generated once, although a second loader had been
  // added.
  EXPECT_EQ(generated.size(), 3u);
}

TEST_F(GameplayLoadingTest, AnUnreadableSaveWithoutBackupsIsNotEntered) {
  auto folderPath = WorldSelector::WorldFolderPath(WorldSelector::SelectedWorld->FolderId);
  ASSERT_TRUE(folderPath);
  auto folder = *folderPath;
  ASSERT_TRUE(Files::WriteAllTextAtomic(folder / "worlddata.txt", "{ not json"));
  loader->StartLoading();
  RunUntilLoaded();
  // The second wait covers the trip back to the menu, in case it only begins after the first load
  // has ended.
  RunUntilLoaded();
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "menu");
  // The normal way back to the menu writes a save; here that would overwrite the player's damaged
  // file, so its text must be unchanged.
  EXPECT_EQ(Files::ReadAllText(folder / "worlddata.txt"), "{ not json");  // left as it was
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace sv
