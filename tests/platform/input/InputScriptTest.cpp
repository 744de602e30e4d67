/*
 * Checks that text scripts are parsed into commands and played back as input, frame by frame. The
 * first tests cover the parser alone; the others hand its commands to an InputScriptPlayer, whose
 * Update queues events that Input::Update then turns into touches, keys and text. Points written
 * in a script count from the top left, in pixels or percent, while Input counts from the bottom
 * left. Tests that look for objects by name also reset FrameLoop at both ends, so that objects of
 * one test are not found by another.
 */
#include "platform/input/InputScript.h"

#include <gtest/gtest.h>

#include "platform/input/Gestures.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Graphics.h"
#include "platform/scene/GameObject.h"
#include "platform/time/FrameLoop.h"
#include "platform/render/Screen.h"

namespace sv {
namespace {

TEST(InputScriptParse, BadLinesAreRefusedWithTheirLineNumber) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"wait 1\ntapp 1 2", "line 2: unknown command 'tapp'"},
      {"tap 1", "line 1: 'tap' takes 2 arguments, got 1"},
      {"tap x 2", "line 1: bad arguments to 'tap'"},
      {"wait -1", "line 1: bad arguments to 'wait'"},
      {"frames 1.5", "line 1: bad arguments to 'frames'"},
      {"key hyper", "line 1: unknown key 'hyper'"},
      {"screenshot ../../etc/x", "line 1: screenshot name '../../etc/x' must be a plain file name"},
      {"screenshot /tmp/x.png", "line 1: screenshot name '/tmp/x.png' must be a plain file name"},
      {"waitfor", "line 1: 'waitfor' takes 1 arguments, got 0"},
      {"waitfor Dialog -3", "line 1: bad arguments to 'waitfor'"},
      {"waitfor Dialog 2 3", "line 1: 'waitfor' takes 1 arguments, got 3"},
      {"mark", "line 1: 'mark' takes 1 arguments, got 0"},
  };
  // One bad line refuses the whole script: in the first case the valid "wait 1" before it is
  // dropped as well, so no half of a script is ever played. The second argument of waitfor is
  // optional, and its count message names only the one it must have.
  for (const Case& c : cases) {
    ParsedScript p = ParseInputScript(c.text);
    EXPECT_EQ(p.error, c.error) << c.text;
    EXPECT_TRUE(p.commands.empty());
  }
}

TEST(InputScriptParse, CommentsBlankLinesAndOptionalDurations) {
  // Comments run to the end of their line and give no command, nor do blank lines, which leaves
  // six. A drag without a duration takes 0.3 s and a pinch 0.5 s.
  ParsedScript p = ParseInputScript(
      "# a session\n\ntap 50% 25%   # centre, upper quarter\ndrag 0 0 10 10\n"
      "drag 0 0 10 10 2\npinch 50% 50% 100 300\nscreenshot planet\nquit\n");
  ASSERT_TRUE(p.ok()) << p.error;
  ASSERT_EQ(p.commands.size(), 6u);
  // The percent sign is kept as a mark on the coordinate, beside its number.
  EXPECT_TRUE(p.commands[0].x1.percent);
  EXPECT_FLOAT_EQ(p.commands[1].seconds, 0.3f);
  EXPECT_FLOAT_EQ(p.commands[2].seconds, 2.0f);
  EXPECT_FLOAT_EQ(p.commands[3].seconds, 0.5f);
  EXPECT_EQ(p.commands[4].name, "planet.png");
  // Lines are counted as written in the text, with the comment line and the blank one included, so
  // an error message points at the right place.
  EXPECT_EQ(p.commands[4].line, 7);
}

// Input and Graphics hold static state, so both are reset before and after each test. The fixed
// 800 by 600 screen gives percentages and flipped points known pixel values.
class InputScriptPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    Graphics::Reset();
    Screen::SetSize(800, 600);
  }
  void TearDown() override {
    Input::Reset();
    Graphics::Reset();
  }
  // One frame of the app's input phase.
  void Frame(InputScriptPlayer& player, float dt = 0.1f) {
    // The player goes first, so what it queues is seen in the same frame. The other way round
    // everything would show one frame late.
    player.Update(dt);
    Input::Update();
  }
};

TEST_F(InputScriptPlay, TypeSendsTheRestOfTheLineAsText) {
  // The bare "type" on the second line fails the whole parse, so the playing below uses a fresh
  // script without it.
  const ParsedScript p = ParseInputScript("type Camp   North  # the name\ntype");
  EXPECT_FALSE(p.error.empty());  // type with nothing to type
  InputScriptPlayer player(ParseInputScript("type Camp   North  # the name").commands);
  Frame(player);
  // The words are joined again by single spaces, and the comment with the spaces before it is
  // gone.
  EXPECT_EQ(Input::inputString(), "Camp North");
}

TEST_F(InputScriptPlay, TapOnTapsWhereTheNamedObjectIsDrawn) {
  FrameLoop::Reset();
  // The camera stands at the origin looking along +z, so an object at (0, 0, 10) is drawn at (400,
  // 300).
  GameObject::Create("Eye")->AddComponent<Camera>();
  GameObject* box = GameObject::Create("Crate");
  box->transform().SetPosition({0, 0, 10});  // straight ahead
  // Its wire to something off to the side is not its body.
  auto* wire = GameObject::Create("Wire", &box->transform())->AddComponent<LineRenderer>();
  wire->useWorldSpace = true;
  // The line runs off to the right and up. If it counted as part of the crate, the tap would land
  // away from (400, 300).
  wire->SetPositions({{0, 0, 10}, {8, 3, 10}});
  GameObject::Create("Behind")->transform().SetPosition({0, 0, -10});
  GameObject::Create("Aside")->transform().SetPosition({100, 0, 10});  // out of the view
  // Of one name, the one nearest the camera within the view: not the first made, far off,
  // nor the nearest of all, which is out of the view.
  GameObject::Create("Stone")->transform().SetPosition({0, 0, 50});
  GameObject::Create("Stone")->transform().SetPosition({-2, 0, 10});
  GameObject::Create("Stone")->transform().SetPosition({5, 0, 1});
  InputScriptPlayer crate(ParseInputScript("tapon Crate").commands);
  Frame(crate);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_TRUE(Vec3::Approximately(Vector3(Input::GetTouch(0).position, 0), {400, 300, 0}, 0.5f));
  // Lets the touch lift and disappear before the next player starts its own.
  for (int i = 0; i < 3; ++i) Frame(crate);
  InputScriptPlayer stone(ParseInputScript("tapon Stone").commands);
  Frame(stone);
  ASSERT_EQ(Input::touchCount(), 1);
  // The stone at x = -2 is the one chosen, left of the middle. The far one straight ahead would
  // have given exactly 400.
  EXPECT_LT(Input::GetTouch(0).position.x, 400.0f);
  EXPECT_NEAR(Input::GetTouch(0).position.y, 300.0f, 0.5f);
  for (int i = 0; i < 3; ++i) Frame(stone);
  InputScriptPlayer player(ParseInputScript("tapon Behind\ntapon Aside\ntapon Nothing").commands);
  for (int i = 0; i < 4; ++i) Frame(player);  // behind the camera, aside, none: no taps
  EXPECT_EQ(Input::touchCount(), 0);
  // An object that cannot be tapped is passed over; it does not hold up the script.
  EXPECT_TRUE(player.finished());
  FrameLoop::Reset();
}

TEST_F(InputScriptPlay, WaitForAndWaitGoneHoldTheScriptUntilTheObjectShowsOrGoes) {
  FrameLoop::Reset();
  GameObject::Create("Eye")->AddComponent<Camera>();
  // Created inactive: the object exists under its name, but waitfor must not take it as shown.
  GameObject* dialog = GameObject::Create("Dialog", nullptr, false);
  dialog->transform().SetPosition({0, 0, 10});
  InputScriptPlayer player(
      ParseInputScript("mark loading\nwaitfor Dialog\nmark play\ntapon Dialog\n"
                       "waitgone Dialog\nkey g")
          .commands);
  for (int i = 0; i < 3; ++i) Frame(player);  // inactive: not shown
  EXPECT_EQ(player.section(), "loading");
  EXPECT_EQ(Input::touchCount(), 0);
  dialog->SetActive(true);
  Frame(player);  // shown: the mark and the tap run in the same frame
  EXPECT_EQ(player.section(), "play");
  ASSERT_EQ(Input::touchCount(), 1);
  Frame(player);
  // The dialog is still active after the tap, so waitgone holds the key back.
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::G));
  dialog->SetActive(false);
  // Once the object is gone, waitgone ends and the key after it is sent in the same frame.
  Frame(player);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::G));
  EXPECT_TRUE(player.finished());
  FrameLoop::Reset();
}

TEST_F(InputScriptPlay, WaitForGivesUpAfterItsFramesAndTheScriptGoesOn) {
  FrameLoop::Reset();
  GameObject::Create("Shown");
  // The optional number is a limit in frames. Two for the first wait and one for the second bring
  // the key in the fourth frame.
  InputScriptPlayer player(ParseInputScript("waitfor Never 2\nwaitgone Shown 1\nkey f").commands);
  Frame(player);  // "Never" is looked for: frame 0 of its 2
  Frame(player);
  EXPECT_FALSE(player.finished());
  Frame(player);  // out of frames (a warning); "Shown" still shown: frame 0 of its 1
  Frame(player);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::F));
  EXPECT_TRUE(player.finished());
  FrameLoop::Reset();
}

TEST_F(InputScriptPlay, TapOnAsksTheLocatorFirst) {
  FrameLoop::Reset();
  GameObject::Create("Eye")->AddComponent<Camera>();
  GameObject::Create("Button")->transform().SetPosition({0, 0, 10});
  // The locator answers for the button only and declines other objects by returning false. Without
  // it the tap would land at (400, 300), where the camera draws the button.
  SetScriptScreenPointLocator([](const GameObject& o, Vector2& out) {
    if (o.name != "Button") return false;
    out = {70, 30};
    return true;
  });
  InputScriptPlayer player(ParseInputScript("tapon Button").commands);
  Frame(player);
  // The locator is global. It is removed before the first ASSERT, which would leave the test on
  // failure and keep it installed for later ones.
  SetScriptScreenPointLocator(nullptr);
  ASSERT_EQ(Input::touchCount(), 1);
  // The locator's point is used as it is, without the flip that points written in a script get.
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(70, 30));
  FrameLoop::Reset();
}

TEST_F(InputScriptPlay, TapIsAStillTouchAtTheFlippedPoint) {
  InputScriptPlayer player(ParseInputScript("tap 25% 150").commands);
  Frame(player);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // 25% of 800 is 200, and 150 from the top of 600 is 450 from the bottom.
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 450));  // y from the bottom
  // A tap is pressed for one frame and lifted in the next, without moving in between.
  Frame(player);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(player.finished());
}

TEST_F(InputScriptPlay, DragMovesOverItsDurationAndThenLifts) {
  // The frames last 0.1 s, so 0.4 s makes four steps of 50 px after the frame of the press.
  InputScriptPlayer player(ParseInputScript("drag 100 100 300 100 0.4\nquit").commands);
  Frame(player);  // press
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  std::vector<float> xs;
  for (int i = 0; i < 4; ++i) {
    Frame(player);
    xs.push_back(Input::GetTouch(0).position.x);
  }
  EXPECT_EQ(xs, (std::vector<float>{150, 200, 250, 300}));
  // The lift arrives with the last step, and the quit after it in the same frame, so the
  // game still sees the touch end before the app stops.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(player.quitRequested());
}

TEST_F(InputScriptPlay, PinchSpreadsTwoFingersFromOneDistanceToTheOther) {
  InputScriptPlayer player(ParseInputScript("pinch 50% 50% 100 300 0.2").commands);
  Frame(player);
  ASSERT_EQ(Input::touchCount(), 2);
  // Halfway through the 0.2 s, the fingers are halfway between 100 and 300 apart.
  Frame(player);
  EXPECT_EQ(ReadPinch().currentDistance, 200);
  EXPECT_GT(ReadPinch().change(), 0);
  Frame(player);
  // Touches that end are still listed in that frame, so the last distance can be read; they are
  // gone one frame later.
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_NEAR(ReadPinch().currentDistance, 300, 1e-3);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frame(player);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputScriptPlay, WaitsHoldTheScriptForTheirTimeOrFrames) {
  // At 0.1 s a frame the wait ends in the third, with 0.3 s passed. That frame already counts as
  // the first of the two, the fourth is the second, and the key comes in the fifth.
  InputScriptPlayer player(ParseInputScript("wait 0.25\nframes 2\nkey f").commands);
  Frame(player);
  Frame(player);
  EXPECT_FALSE(player.finished());
  Frame(player);  // 0.3 s: the wait is over, frame one of two
  Frame(player);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::F));
  Frame(player);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::F));
  EXPECT_TRUE(player.finished());
}

TEST_F(InputScriptPlay, ScreenshotIsRequestedInTheScreenshotFolder) {
  InputScriptPlayer player(ParseInputScript("screenshot\nscreenshot named").commands);
  player.screenshotDir = "/tmp/shots";
  // Input::Update is not needed here: a screenshot is a request to Graphics, not an input event.
  // Both commands run in this one update, and Graphics keeps a single request.
  player.Update(0.1f);
  EXPECT_EQ(Graphics::TakeScreenshotRequest(), "/tmp/shots/named.png");  // the later one
  EXPECT_TRUE(player.finished());
}

}  // namespace
}  // namespace sv
