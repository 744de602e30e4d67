// Every screen of the game in every shipped language and in both orientations: each label
// fits its box (no line wider or taller than its rectangle) and no line breaks inside a word.
#include <sstream>

#include "guidance/Dialog.h"
#include "guidance/Toast.h"
#include "input/BaseInputMode.h"
#include "input/CutsceneInput.h"
#include "input/InputPaused.h"
#include "input/InputSystem.h"
#include "inventory/InventoryManager.h"
#include "loading/GameplayLoading.h"
#include "loading/Loading.h"
#include "menu/ConfirmWindow.h"
#include "menu/MenuSceneFixture.h"
#include "persistence/SaveSystem.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/scene/Find.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Utf8.h"
#include "scenes/MiningPart.h"
#include "platform/ui/Button.h"
#include "widgets/ScrollSnap.h"

namespace sv::test {
namespace {

// Climbs from the object to its root, putting each parent's name in front, so a fault reads like
// "Root/Panel/Title" and tells apart labels that share a name.
std::string PathOf(const GameObject& go) {
  std::string path = go.name;
  for (Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
  return path;
}

// A plain threshold at U+2E80, where the CJK blocks begin. Everything above it passes, Hangul
// syllables and emoji included, so a break beside one of those is not reported either.
bool NoSpaceScript(char32_t c) { return c >= 0x2E80; }

// What is wrong with the labels on screen now, one line per fault.
std::vector<std::string> LabelFaults(const std::string& where) {
  // Layout has to be current before anything is measured, or the rectangles could belong to the
  // previous screen or text.
  Canvas::ForceUpdateCanvases();
  std::vector<std::string> faults;
  for (Text* t : FindObjectsOfType<Text>()) {
    if (t->text.empty() || !t->rectTransform().canvas()) continue;
    const Rect r = t->rectTransform().rect();
    const float size = t->ResolvedFontSize();
    const std::vector<std::string>& lines = t->Lines();
    std::ostringstream what;
    what << where << ": " << PathOf(t->gameObject()) << " \"" << t->text << "\"";
    for (const std::string& line : lines) {
      const float w = Text::MeasureWidth(line, size, t->bold);
      // One unit of slack absorbs rounding: in a box 200 wide, a line of 200.8 passes and one of
      // 201.5 is a fault.
      if (w > r.width + 1.0f)
        faults.push_back(what.str() + " clipped: \"" + line + "\" is " + std::to_string(w) +
                         " wide in " + std::to_string(r.width));
    }
    // Two lines of size 20 at a spacing of 1.5 need 60, which passes in a height of 59 and fails
    // in 58.
    const float height = lines.size() * size * t->lineSpacing;
    if (height > r.height + 1.0f)
      faults.push_back(what.str() + " clipped: " + std::to_string(lines.size()) + " lines of " +
                       std::to_string(size) + " in a height of " + std::to_string(r.height));
    // Each break must fall on a space or a newline of the text, or beside a character of a
    // script written without spaces.
    const std::u32string text = Utf8::Decode(t->text);
    // Offset in code points just past the last matched line. Searching from here keeps repeated
    // lines in order: for "go go" the second "go" is looked for from 2, not found again at 0.
    size_t at = 0;
    // The last line has no break after it. Writing i + 1 < size also keeps an empty list from
    // wrapping the unsigned count.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
      const std::u32string line = Utf8::Decode(lines[i]);
      const size_t found = text.find(line, at);
      // A line that does not occur verbatim in the text leaves no position to judge from, so the
      // remaining breaks of this label go unchecked.
      if (found == std::u32string::npos) break;
      at = found + line.size();
      // Must come before the next line, which reads the last character of the line and the one
      // following it in the text.
      if (line.empty() || at >= text.size()) continue;
      // "New world" split after "New" gives at = 3 and a following space, which is fine. Split
      // after "New wor" it gives at = 7 and a following "l", which is a fault.
      const char32_t before = line.back(), after = text[at];
      if (after == U' ' || after == U'\n' || after == U'\t' || NoSpaceScript(before) ||
          NoSpaceScript(after))
        continue;
      faults.push_back(what.str() + " broken inside a word after \"" + lines[i] + "\"");
    }
  }
  // Buttons side by side keep a gap between them.
  std::vector<Button*> buttons = FindObjectsOfType<Button>();
  for (size_t a = 0; a < buttons.size(); ++a)
    for (size_t b = a + 1; b < buttons.size(); ++b) {
      // Only siblings are compared; buttons under different parents, such as a window over a menu,
      // may overlap.
      if (buttons[a]->transform().parent() != buttons[b]->transform().parent()) continue;
      Rect ra = buttons[a]->GetComponent<RectTransform>()->screenRect();
      // Growing one rectangle by 4 on each side turns the overlap test into a gap test. With one
      // button ending at x = 100 and its neighbour starting at 103, the grown edge at 104 overlaps
      // by 1 and is reported; a start at 104 passes.
      ra = Rect(ra.x - 4, ra.y - 4, ra.width + 8, ra.height + 8);
      const Rect both = ra.Intersect(buttons[b]->GetComponent<RectTransform>()->screenRect());
      if (both.width * both.height > 0)
        faults.push_back(where + ": buttons " + PathOf(buttons[a]->gameObject()) + " and " +
                         buttons[b]->gameObject().name + " touch");
    }
  return faults;
}

class LabelFitTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    Input::Reset();
    BaseInputMode::UnloadModes();
    FrameLoop::inputPhase.Subscribe([] { Input::Update(); });
    MiningPart::Register();
    SaveSystem::hooks().quests.current = [] { return 1; };
    SaveSystem::hooks().quests.take = [](int32_t) {};
  }
  void TearDown() override {
    AddGameplayScenePart(MiningPart::kName, nullptr);
    SaveSystem::hooks().quests = {};
    Input::Reset();
    BaseInputMode::SetDefaultMode(nullptr);
    MenuSceneTest::TearDown();
  }

  // Each screen in each language and orientation; `show` puts screen `i` up and names it,
  // or returns an empty name when there are no more.
  void CheckAll(const std::function<std::string(int)>& show) {
    for (const std::string& language : Localization::AvailableLanguages()) {
      Localization::SetLanguage(language);
      for (Vector2 size : {Vector2(1280, 720), Vector2(720, 1280)}) {
        UI::SetScreenSize(size);
        Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        RunFrames(2);
        // There is no upper bound: the loop ends only when `show` returns an empty name. The index
        // restarts at 0 for each language and orientation, so `show` must cope with whatever the
        // previous pass left open.
        for (int i = 0;; ++i) {
          const std::string name = show(i);
          if (name.empty()) break;
          RunFrames(2);
          const std::string where = language + " " + std::to_string(int(size.x)) + "x" +
                                    std::to_string(int(size.y)) + " " + name;
          // ADD_FAILURE does not stop the test, so one run lists the faults of all passes.
          for (const std::string& f : LabelFaults(where)) ADD_FAILURE() << f;
          ++screens;
        }
      }
    }
    Localization::SetLanguage("en");
    UI::SetScreenSize({1280, 720});
    Screen::SetSize(1280, 720);
  }
  int screens = 0;
};

TEST_F(LabelFitTest, EveryMenuScreenInEveryLanguage) {
  auto world = WorldSelector::CreateWorld("Mars base", 123456);
  ASSERT_TRUE(world);
  LoadMenu();
  FinishVersionCheck();
  MenuManager* menu = MenuManager::Instance;
  WorldSelector* worlds = WorldSelector::Instance;
  ConfirmWindow* confirm = FindObjectOfType<ConfirmWindow>();
  ASSERT_NE(confirm, nullptr);
  // Runs before every screen because the windows opened by earlier cases would otherwise stay on
  // top. The deletion is cancelled, not confirmed, since later passes open the same world again.
  const auto hideWindows = [&] {
    menu->newsList->SetActive(false);
    menu->newVersionWindow->SetActive(false);
    confirm->Cancel();
  };
  CheckAll([&](int i) -> std::string {
    hideWindows();
    switch (i) {
      case 0: menu->OpenUnitWithoutAnimation(kMainUnit); return "main";
      case 1:
        menu->OpenUnitWithoutAnimation(kWorldListUnit);
        worlds->LoadWorldsList();
        return "world list";
      case 2:
        menu->OpenUnitWithoutAnimation(kWorldSettingsUnit);
        worlds->OpenWorldMenu(world->FolderId);
        return "world edit";
      case 3:
        menu->OpenUnitWithoutAnimation(kWorldSettingsUnit);
        worlds->CreateWorldMenu();
        return "world create";
      case 4:
        menu->OpenUnitWithoutAnimation(kWorldSettingsUnit);
        worlds->OpenWorldMenu(world->FolderId);
        worlds->worldDeleteButton->GetComponent<Button>()->onClick.Invoke();
        return "delete confirmation";
      case 5: menu->OpenUnitWithoutAnimation(kSettingsUnit); return "settings";
      case 6: menu->OpenUnitWithoutAnimation(kSkinUnit); return "suit colours";
      case 7:
        menu->OpenUnitWithoutAnimation(kMainUnit);
        menu->newsList->SetActive(true);
        return "news";
      case 8:
        menu->OpenUnitWithoutAnimation(kMainUnit);
        menu->newVersionWindow->SetActive(true);
        return "new version";
      default: break;
    }
    // The loading screen with each of its steps, and the longer toasts.
    static const char* steps[] = {"preload", "awake", "loadplan", "loadsav", "saving", "loadmen"};
    static const char* toasts[] = {"wrldnmerr", "seederr", "wrldcrterr", "wrlddmg", "savdmg", "savrstd"};
    // Cases 0 to 8 are above, so i = 9 to 14 are the loading steps, 15 to 20 the toasts, and 21
    // ends the pass. The limits 6 and 12 below follow the array lengths and must change with them.
    const int step = i - 9;
    if (step < 6) {
      Loading::Instance->RestartLoading();
      Loading::Instance->ShowLoading(0.5f, Localization::Get(steps[step]));
      return std::string("loading ") + steps[step];
    }
    Loading::Instance->EndLoading();
    if (step < 12) {
      if (Localization::HasKey(toasts[step - 6]))
        Toast::ShowToast(Localization::Get(toasts[step - 6]), 3);
      return std::string("toast ") + toasts[step - 6];
    }
    return "";
  });
  // A pass counts 21 screens, so six passes (126) are enough and four (84) fail. This catches a
  // run that found too few languages to check.
  EXPECT_GT(screens, 4 * 2 * 15);

  // A message about the world screen's fields never hides that screen's title.
  for (Vector2 size : {Vector2(1280, 720), Vector2(720, 1280)}) {
    UI::SetScreenSize(size);
    RunFrames(2);
    menu->OpenUnitWithoutAnimation(kWorldSettingsUnit);
    worlds->CreateWorldMenu();
    Toast::ShowToast(Localization::Get("seedbig"), 3);
    RunSeconds(0.5f);
    Canvas::ForceUpdateCanvases();
    RectTransform* pill = Toast::instance->text->rectTransform().transform().parent()->gameObject().GetComponent<RectTransform>();
    int titles = 0;
    for (Text* t : FindObjectsOfType<Text>())
      if (t->gameObject().name == "Title" && t->text == Localization::Get("ws_title")) {
        // The words themselves, from the left of their row.
        Rect words = t->rectTransform().screenRect();
        // Screen units per layout unit. A label 200 wide that covers 300 on screen gives 1.5, so
        // words measuring 80 take up 120 there.
        const float scale = words.width / t->rectTransform().rect().width;
        words.width = Text::MeasureWidth(t->text, t->ResolvedFontSize(), t->bold) * scale;
        const Rect both = words.Intersect(pill->screenRect());
        EXPECT_EQ(both.width * both.height, 0.0f) << size.x << " x " << size.y;
        ++titles;
      }
    // Without this, the overlap check above could pass by never finding a title.
    EXPECT_EQ(titles, 1);
  }
  UI::SetScreenSize({1280, 720});
}

TEST_F(LabelFitTest, EveryGameplayScreenInEveryLanguage) {
  auto world = WorldSelector::CreateWorld("Quarry", 4242);
  ASSERT_TRUE(world);
  LoadMenu();
  WorldSelector::Instance->PlayWorld(*world);
  for (int i = 0; i < 3000 && Loading::IsLoading; ++i) RunFrames(1);
  ASSERT_FALSE(Loading::IsLoading);
  ASSERT_TRUE(CutsceneInput::Instance && InventoryManager::Instance);
  RunSeconds(4.0f);  // the skip control shows
  // Has to run before the cutscene is skipped, as the opening cannot be shown afterwards.
  CheckAll([&](int i) -> std::string { return i == 0 ? "opening" : ""; });
  CutsceneInput::Instance->SkipCutscene(true);
  RunSeconds(2.0f);
  InventoryManager* inventory = InventoryManager::Instance;
  // Stocks every item in the database, so that the inventory pass below has slots to step through.
  for (InventoryItem* item : inventory->InventoryDB) inventory->AddItem(InventoryItemData(item, 12), true);
  InputPaused* pause = FindObjectOfType<InputPaused>();
  ASSERT_NE(pause, nullptr);
  CheckAll([&](int i) -> std::string {
    BaseInputMode::SelectMode(InputSystem::instance);
    switch (i) {
      case 0: return "planet view";
      case 1: BaseInputMode::SelectMode(pause); return "pause";
      default: break;
    }
    // The inventory with each item selected in turn.
    const int slot = i - 2;
    // Checked before the inventory opens; the slots themselves are counted only after it has been
    // selected and a frame has run.
    if (slot >= static_cast<int>(inventory->InventoryDB.size())) return "";
    BaseInputMode::SelectMode(inventory);
    RunFrames(1);
    if (slot >= static_cast<int>(inventory->InventorySlots.size())) return "";
    inventory->scrollSnap->SelectItem(slot);
    return "inventory, slot " + std::to_string(slot);
  });
  // `screens` also includes the opening pass. With four languages, opening, planet view and pause
  // make 24, so each pass needs at least two inventory slots: one gives exactly 32 and fails.
  EXPECT_GT(screens, 4 * 2 * 4);
}

}  // namespace
}  // namespace sv::test
