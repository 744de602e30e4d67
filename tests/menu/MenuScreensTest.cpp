// The menu scene's screens wired to world selection, settings and loading, driven through
// the real scene's objects.
#include <cstdlib>
#include <fstream>

#include "MenuSceneFixture.h"
#include "loading/GameplayLoading.h"
#include "menu/ConfirmWindow.h"
#include "persistence/SettingsUI.h"
#include "persistence/WorldInfoDisplay.h"
#include "planet/Planet.h"
#include "planet/PlanetGenerator.h"
#include "planet/PlanetManager.h"
#include "platform/scene/Find.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/scene/SceneObjects.h"
#include "platform/input/Input.h"
#include "platform/time/FrameLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Slider.h"

namespace sv::test {
namespace {

using MenuScreensTest = MenuSceneTest;

std::vector<WorldInfoDisplay*> Entries() {
  std::vector<WorldInfoDisplay*> out;
  for (WorldInfoDisplay* d : FindObjectsOfType<WorldInfoDisplay>())
    if (!d->IsDestroyPending()) out.push_back(d);
  return out;
}

// The phone's Back key (Esc), pressed for one frame; the app loop's input phase is ours here.
void PressBack() {
  Input::QueueKey(KeyCode::Escape, true);
  Input::Update();
  FrameLoop::RunFrame(1.0 / 60.0);
  Input::QueueKey(KeyCode::Escape, false);
  Input::Update();
  for (int i = 0; i < 24; ++i) FrameLoop::RunFrame(1.0 / 60.0);  // the screen transition
}

std::string Label(const ITextField* field) { return field ? field->GetText() : "<none>"; }

TEST_F(MenuScreensTest, TheWorldListShowsEachWorldAndDamagedOnesAsDamaged) {
  auto mars = WorldSelector::CreateWorld("Mars", 111111);
  ASSERT_TRUE(mars);
  mars->Playtime = 605;
  WorldSelector::UpdateConfig(*mars);
  auto broken = WorldSelector::CreateWorld("Broken", 222222);
  ASSERT_TRUE(broken);
  {
    std::ofstream(dir / "data" / "worlds" / broken->FolderId / "config.txt") << "{not json";
  }
  LoadMenu();
  WorldSelector::Instance->MenuPlay();
  RunSeconds(0.4f);
  ASSERT_EQ(MenuManager::Instance->currentUnit(), kWorldListUnit);
  RunFrames(1);  // entries run their first frame
  std::vector<WorldInfoDisplay*> entries = Entries();
  ASSERT_EQ(entries.size(), 2u);
  int seen = 0;
  for (WorldInfoDisplay* e : entries) {
    GameObject* play = nullptr;
    for (Transform* child : e->transform().children())
      if (child->gameObject().name == "Play") play = &child->gameObject();
    ASSERT_NE(play, nullptr);
    if (e->worldInfo.FolderId == mars->FolderId) {
      EXPECT_EQ(Label(e->worldName), "Mars");
      EXPECT_EQ(Label(e->worldPlaytime), "10:05");
      EXPECT_TRUE(play->activeSelf());
      ++seen;
    } else {
      EXPECT_EQ(Label(e->worldName), Localization::Get("wrlddmg"));
      EXPECT_FALSE(play->activeSelf());  // a damaged world can be opened and deleted only
      ++seen;
    }
  }
  EXPECT_EQ(seen, 2);

  // Deleting from the settings screen comes back to a list read afresh.
  WorldSelector::Instance->OpenWorldMenu(broken->FolderId);
  RunSeconds(0.4f);
  EXPECT_EQ(MenuManager::Instance->currentUnit(), kWorldSettingsUnit);
  EXPECT_FALSE(WorldSelector::Instance->worldSaveButton->activeSelf());
  EXPECT_TRUE(WorldSelector::Instance->worldDeleteButton->activeSelf());
  WorldSelector::Instance->worldDeleteButton->GetComponent<Button>()->onClick.Invoke();
  ConfirmWindow* confirm = FindObjectOfType<ConfirmWindow>();
  ASSERT_NE(confirm, nullptr);
  ASSERT_TRUE(confirm->IsOpen());
  EXPECT_NE(confirm->message->text.find(Localization::Get("wrlddmg")), std::string::npos)
      << confirm->message->text;
  confirm->Confirm();
  RunSeconds(0.4f);
  RunFrames(1);
  EXPECT_EQ(MenuManager::Instance->currentUnit(), kWorldListUnit);
  EXPECT_EQ(Entries().size(), 1u);
}

TEST_F(MenuScreensTest, DeletingAWorldAsksFirstNamingIt) {
  auto mars = WorldSelector::CreateWorld("Mars base", 111111);
  ASSERT_TRUE(mars);
  LoadMenu();
  ConfirmWindow* confirm = FindObjectOfType<ConfirmWindow>();
  ASSERT_NE(confirm, nullptr);
  Button* del = nullptr;
  auto openAndAsk = [&] {
    WorldSelector::Instance->OpenWorldMenu(mars->FolderId);
    RunSeconds(0.4f);
    del = WorldSelector::Instance->worldDeleteButton->GetComponent<Button>();
    del->onClick.Invoke();
    RunFrames(1);
  };
  const auto worldExists = [&] { return WorldSelector::GetConfigByFolderId(mars->FolderId).has_value(); };

  // Cancel, and the phone's Back key, keep the world and stay on its screen.
  openAndAsk();
  ASSERT_TRUE(confirm->IsOpen());
  EXPECT_NE(confirm->message->text.find("Mars base"), std::string::npos) << confirm->message->text;
  confirm->Cancel();
  RunSeconds(0.4f);
  EXPECT_TRUE(worldExists());
  EXPECT_EQ(MenuManager::Instance->currentUnit(), kWorldSettingsUnit);
  openAndAsk();
  PressBack();
  EXPECT_FALSE(confirm->IsOpen());
  EXPECT_TRUE(worldExists());
  EXPECT_EQ(MenuManager::Instance->currentUnit(), kWorldSettingsUnit);

  // Only the window's own delete button deletes.
  openAndAsk();
  confirm->Confirm();
  RunSeconds(0.4f);
  EXPECT_FALSE(worldExists());
  EXPECT_FALSE(confirm->IsOpen());
}

TEST_F(MenuScreensTest, TheMenuAstronautLooksAbout) {
  LoadMenu();
  Transform* head = nullptr;
  for (const auto& go : SceneObjects::All())
    if (go->activeInHierarchy() && go->name == "Head" && go->transform().parent() &&
        go->transform().parent()->gameObject().name == "Astronaut")
      head = &go->transform();
  ASSERT_NE(head, nullptr);
  float turned = 0;
  for (int i = 0; i < 150; ++i) {
    RunFrames(1);
    turned = std::max(turned, glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(head->localRotation().w)))));
  }
  EXPECT_GT(turned, 8.0f);
}

TEST_F(MenuScreensTest, TheBackKeyStepsBackFromEveryScreen) {
  auto mars = WorldSelector::CreateWorld("Mars", 111111);
  ASSERT_TRUE(mars);
  LoadMenu();
  FinishVersionCheck();
  MenuManager::Instance->newsList->SetActive(false);  // a first start shows the news
  struct Case {
    int from, to;
  };
  for (Case c : {Case{kWorldListUnit, kMainUnit}, Case{kWorldSettingsUnit, kWorldListUnit},
                 Case{kSettingsUnit, kMainUnit}, Case{kSkinUnit, kMainUnit}}) {
    MenuManager::Instance->OpenUnitWithoutAnimation(c.from);
    RunFrames(1);
    PressBack();
    EXPECT_EQ(MenuManager::Instance->currentUnit(), c.to) << "from unit " << c.from;
  }
  // An open window closes first; the screen under it stays.
  MenuManager::Instance->OpenUnitWithoutAnimation(kMainUnit);
  MenuManager::Instance->newsList->SetActive(true);
  PressBack();
  EXPECT_FALSE(MenuManager::Instance->newsList->activeSelf());
  EXPECT_EQ(MenuManager::Instance->currentUnit(), kMainUnit);

  // Esc that ends typing in the name field is the field's: the screen stays.
  WorldSelector::Instance->OpenWorldMenu(mars->FolderId);
  RunSeconds(0.4f);
  InputField* name = nullptr;
  for (InputField* f : FindObjectsOfType<InputField>())
    if (f->gameObject().name == "Name") name = f;
  ASSERT_NE(name, nullptr);
  EventSystem::current()->SetSelectedGameObject(&name->gameObject());
  RunFrames(1);
  ASSERT_TRUE(name->isFocused());
  PressBack();
  EXPECT_FALSE(name->isFocused());
  EXPECT_EQ(MenuManager::Instance->currentUnit(), kWorldSettingsUnit);
}

TEST_F(MenuScreensTest, TextsFollowTheLanguageAndSettingsApplyAtOnce) {
  LoadMenu();
  // The main screen's play label, by its key.
  LocalizedText* play = nullptr;
  for (LocalizedText* t : FindObjectsOfType<LocalizedText>())
    if (t->key == "menu_play") play = t;
  ASSERT_NE(play, nullptr);
  Text* text = play->GetComponent<Text>();
  EXPECT_EQ(text->text, "Play");
  // Applied on start: the stored render scale reached the renderer.
  EXPECT_FLOAT_EQ(RenderSettings::renderScale(), 0.8f);

  MenuManager::Instance->OpenUnitWithoutAnimation(kSettingsUnit);
  RunFrames(1);
  SettingsUI* ui = SettingsUI::Instance;
  ASSERT_NE(ui, nullptr);
  ui->resolutionSlider->SetValue(0.5f);
  ui->musicSlider->SetValue(0.25f);
  ui->soundsSlider->SetValue(0.0f);
  ui->SelectNextLanguage(false);  // English to Russian
  EXPECT_EQ(Label(ui->laguangeText), "Русский");
  EXPECT_EQ(text->text, "Play");  // nothing applies before saving
  LocalizedText* title = nullptr;
  for (LocalizedText* t : FindObjectsOfType<LocalizedText>())
    if (t->key == "set_title") title = t;
  ASSERT_NE(title, nullptr);
  ui->SaveSettings();
  // Labels on screen change at once, hidden ones when they are shown again.
  EXPECT_EQ(title->GetComponent<Text>()->text, "Настройки");
  MenuManager::Instance->OpenUnitWithoutAnimation(kMainUnit);
  EXPECT_EQ(text->text, "Играть");
  EXPECT_FLOAT_EQ(RenderSettings::renderScale(), 0.5f);
  float db = 0;
  ASSERT_TRUE(AudioMixer::main().GetFloat("MusicVolume", db));
  EXPECT_FLOAT_EQ(db, -60.0f);
  ASSERT_TRUE(AudioMixer::main().GetFloat("SoundsVolume", db));
  EXPECT_FLOAT_EQ(db, -80.0f);
  // Toasts come in the new language too.
  WorldSelector::Instance->worldName->SetText("");
  WorldSelector::Instance->CreateNewWorld();
  EXPECT_EQ(ToastText(), Localization::Get("wrldnmerr"));
  EXPECT_EQ(Localization::CurrentLanguage(), "ru");
}

TEST_F(MenuScreensTest, AFirstStartSpeaksTheSystemLanguage) {
  Prefs::DeleteKey(Settings::kPrefsKey);
  const char* old = std::getenv("LC_ALL");
  const std::string saved = old ? old : "";
  setenv("LC_ALL", "ru_RU.UTF-8", 1);
  LoadMenu();
  if (old) setenv("LC_ALL", saved.c_str(), 1); else unsetenv("LC_ALL");
  EXPECT_EQ(Localization::CurrentLanguage(), "ru");
  for (LocalizedText* t : FindObjectsOfType<LocalizedText>())
    if (t->key == "menu_play") EXPECT_EQ(t->GetComponent<Text>()->text, "Играть");
  EXPECT_FALSE(Prefs::HasKey(Settings::kPrefsKey));  // chosen, not stored until saved
}

TEST_F(MenuScreensTest, PlayingAWorldGoesThroughTheLoadingScreenAndBack) {
  auto world = WorldSelector::CreateWorld("Verdant", 424242);
  ASSERT_TRUE(world);
  LoadMenu();
  WorldSelector::Instance->PlayWorld(*world);
  ASSERT_TRUE(Loading::IsLoading);
  Loading& screen = *Loading::Instance;
  EXPECT_TRUE(screen.loadingGroup->activeSelf());
  EXPECT_EQ(screen.loadingSlider->value(), 0.0f);

  std::vector<std::string> texts;
  for (int i = 0; i < 20000 && Loading::IsLoading; ++i) {
    RunFrames(1);
    const std::string& t = screen.loadingText->text;
    if (!t.empty() && (texts.empty() || texts.back() != t)) texts.push_back(t);
  }
  ASSERT_FALSE(Loading::IsLoading);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "gameplay");
  ASSERT_NE(PlanetManager::Instance, nullptr);
  ASSERT_FALSE(PlanetManager::Instance->planets.empty());
  for (Planet* p : PlanetManager::Instance->planets) EXPECT_GE(p->generator->LoadingValue, 1.0f);
  // The menu stays behind, its version check with it; the world selector comes along.
  EXPECT_EQ(MenuManager::Instance, nullptr);
  EXPECT_TRUE(FindObjectsOfType<MenuManager>().empty());
  ASSERT_NE(WorldSelector::Instance, nullptr);
  EXPECT_EQ(WorldSelector::SelectedWorld->FolderId, world->FolderId);
  const std::vector<std::string> expected = {Localization::Get("preload"), Localization::Get("awake"),
                                             Localization::Get("loadplan"), Localization::Get("loadsav")};
  // "awake" may pass within the frame the scene arrives in.
  std::vector<std::string> withoutAwake;
  for (const std::string& t : texts)
    if (t != expected[1]) withoutAwake.push_back(t);
  EXPECT_EQ(withoutAwake, (std::vector<std::string>{expected[0], expected[2], expected[3]}));
  RunSeconds(0.6f);
  EXPECT_FALSE(screen.loadingGroup->activeSelf());  // faded out and hidden

  GameplayLoading::Instance->ExitToMenu();
  for (int i = 0; i < 2000 && (Loading::IsLoading || !MenuManager::Instance); ++i) RunFrames(1);
  RunFrames(2);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "menu");
  EXPECT_EQ(screen.loadingText->text, Localization::Get("loadmen"));
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // One set of service objects across both trips.
  EXPECT_EQ(FindObjectsOfType<Loading>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Toast>().size(), 1u);
}

// Many trips into a world and back inside one process leave nothing behind: the menu holds
// as many objects after the third trip as after the second (each entry registers the
// gameplay templates anew, and the old template objects went on living in the scene that
// survives loads).
TEST_F(MenuScreensTest, TripsIntoAWorldAndBackLeaveNoObjectsBehind) {
  auto world = WorldSelector::CreateWorld("Verdant", 424242);
  ASSERT_TRUE(world);
  LoadMenu();
  std::vector<size_t> counts;
  for (int trip = 0; trip < 3; ++trip) {
    WorldSelector::Instance->PlayWorld(*world);
    for (int i = 0; i < 20000 && Loading::IsLoading; ++i) RunFrames(1);
    ASSERT_EQ(SceneManager::GetActiveScene()->name(), "gameplay");
    RunSeconds(1.0f);
    GameplayLoading::Instance->ExitToMenu();
    for (int i = 0; i < 2000 && (Loading::IsLoading || !MenuManager::Instance); ++i) RunFrames(1);
    RunSeconds(1.0f);
    ASSERT_EQ(SceneManager::GetActiveScene()->name(), "menu");
    counts.push_back(SceneObjects::Count());
  }
  EXPECT_EQ(counts[2], counts[1]);
}

// A message of play ("2 deposits found nearby") goes with it: leaving for the menu takes it
// off the screen at once, not left standing over the loading screen on a stopped clock and
// into the menu, and the menu's own messages show as usual.
TEST_F(MenuScreensTest, LeavingAWorldTakesItsToastAlong) {
  auto world = WorldSelector::CreateWorld("Verdant", 424242);
  ASSERT_TRUE(world);
  LoadMenu();
  WorldSelector::Instance->PlayWorld(*world);
  for (int i = 0; i < 20000 && Loading::IsLoading; ++i) RunFrames(1);
  ASSERT_EQ(SceneManager::GetActiveScene()->name(), "gameplay");
  RunSeconds(1.0f);
  Toast::ShowToast(Localization::Format(Localization::Get("fndnearby"), 2), 2.0f);
  RunSeconds(0.5f);
  ASSERT_EQ(Toast::instance->canvasGroup->alpha, 1.0f);
  GameplayLoading::Instance->ExitToMenu();
  bool seenOverTheScreen = false;
  for (int i = 0; i < 2000 && (Loading::IsLoading || !MenuManager::Instance); ++i) {
    RunFrames(1);
    seenOverTheScreen |= Toast::instance->canvasGroup->alpha > 0.0f;
  }
  ASSERT_EQ(SceneManager::GetActiveScene()->name(), "menu");
  EXPECT_FALSE(seenOverTheScreen);
  EXPECT_FALSE(Toast::IsShowing());
  Toast::ShowToast(Localization::Get("wrldnmerr"), 3.0f);
  RunSeconds(0.5f);
  EXPECT_EQ(Toast::instance->canvasGroup->alpha, 1.0f);
}

// A world whose save and backups cannot be read is not entered: the way back to the menu
// says why, and the menu's version check does not cover that message. The check of the menu
// the world was chosen in never gets an answer; the one back in the menu is the run's first
// to fail (the server answers 500) and has its own message to show: after.
TEST_F(MenuScreensTest, AnUnreadableSaveIsSaidAndStaysReadableBackInTheMenu) {
  ServeVersion(LocalHttpServer::kNeverAnswer, "");
  auto world = WorldSelector::CreateWorld("Broken", 515151);
  ASSERT_TRUE(world);
  std::ofstream(dir / "data" / "worlds" / world->FolderId / "worlddata.txt") << "{not json";
  LoadMenu();
  WorldSelector::Instance->PlayWorld(*world);
  for (int i = 0; i < 20000 && MenuManager::Instance; ++i) RunFrames(1);
  ServeVersion(500, "");
  for (int i = 0; i < 20000 && (Loading::IsLoading || !MenuManager::Instance); ++i) RunFrames(1);
  ASSERT_NE(MenuManager::Instance, nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "menu");
  const std::string damaged = Localization::Get("savdmg");
  EXPECT_EQ(ToastText(), damaged);
  RunSeconds(4.0f);  // the server answered long ago
  EXPECT_EQ(ToastText(), damaged);
  EXPECT_TRUE(MenuManager::Instance->versionCheckRunning());
  RunSeconds(4.0f);
  FinishVersionCheck();
  EXPECT_EQ(ToastText(), Localization::Get("verChkErr"));
}

}  // namespace
}  // namespace sv::test
