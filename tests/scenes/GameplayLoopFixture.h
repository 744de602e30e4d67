#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "input/BaseInputMode.h"
#include "loading/GameplayLoading.h"
#include "menu/MenuSceneFixture.h"
#include "persistence/SaveSystem.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/storage/Json.h"
#include "scenes/GameplayScene.h"
#include "scenes/MiningPart.h"

namespace sv::test {

// The real menu and gameplay scenes at 1280 x 720 with the mining part, input from queued
// events, and no quest engine: its stand-in reports the opening quest as passed, so a world
// past its opening keeps the astronaut where it was left, and notes the quest taken. Worlds
// are entered and left through the loading sequence, as a player does.
class GameplayLoopTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    Screen::SetSize(1280, 720);
    Input::Reset();
    BaseInputMode::UnloadModes();
    FrameLoop::inputPhase.Subscribe([] { Input::Update(); });
    RegisterGameplayScene();
    MiningPart::Register();
    SaveHooks::Quests& quests = SaveSystem::hooks().quests;
    quests.current = [] { return 1; };
    quests.take = [this](int32_t id) { takenQuest = id; };
  }
  void TearDown() override {
    AddGameplayScenePart(MiningPart::kName, nullptr);
    SaveSystem::hooks().quests = {};
    Input::Reset();
    BaseInputMode::SetDefaultMode(nullptr);
    MenuSceneTest::TearDown();
  }

  // Plays `world` from the menu and waits out the loading.
  void EnterWorld(const WorldSelector::Config& world) {
    WorldSelector::Instance->PlayWorld(world);
    for (int i = 0; i < 3000 && Loading::IsLoading; ++i) RunFrames(1);
    ASSERT_FALSE(Loading::IsLoading);
    ASSERT_EQ(SceneManager::GetActiveScene()->name(), "gameplay");
  }
  void BackToMenu() {
    GameplayLoading::Instance->ExitToMenu();
    for (int i = 0; i < 2000 && (Loading::IsLoading || !MenuManager::Instance); ++i) RunFrames(1);
    RunFrames(2);
    ASSERT_EQ(SceneManager::GetActiveScene()->name(), "menu");
  }
  static std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  // The save of the world in `folder`, as the game last wrote it.
  static Json ReadSave(const std::string& folder) {
    Json j;
    EXPECT_TRUE(json::TryParse(
        ReadFile(*WorldSelector::WorldFolderPath(folder) / WorldSelector::kWorldDataFile), j));
    return j;
  }

  int32_t takenQuest = -1;
};

}  // namespace sv::test
