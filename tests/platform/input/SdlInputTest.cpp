/*
 * Builds SDL events by hand, passes them to SdlInput and reads the outcome from Input and
 * Graphics. SDL gives the mouse in pixels from the top left and fingers as fractions of the
 * window; both must come out as pixels from the bottom left of an 800 by 600 screen. Mouse, finger
 * and key events are seen after the next Input::Update, while the screenshot key reaches Graphics
 * at once.
 */
#include "platform/input/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/Gestures.h"
#include "platform/input/Input.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"

namespace sv {
namespace {

// SDL events handed over by the window's pump, turned into Input's bottom-left pixels.
class SdlInputTest : public ::testing::Test {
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
  void Mouse(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the position has to be written to the member that belongs to the
    // event's type.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = button;
      e.button.x = x;
      e.button.y = y;
    }
    input.HandleEvent(&e);
  }
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    input.HandleEvent(&e);
  }
  void Key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    input.HandleEvent(&e);
  }
  SdlInput input;
};

TEST_F(SdlInputTest, MouseAndFingersArriveInBottomLeftPixels) {
  Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50);
  Input::Update();
  ASSERT_EQ(Input::touchCount(), 1);
  // 50 from the top of 600 is 550 from the bottom.
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 550));
  Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 50);
  Input::Update();
  // The first update shows the touch as ended and this one drops it, so the fingers below are
  // counted from none.
  Input::Update();

  Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f);
  Finger(SDL_FINGERDOWN, 78, 0.75f, 0.5f);
  Input::Update();
  ASSERT_EQ(Input::touchCount(), 2);
  // 0.25 * 800 = 200 across, and 600 - 0.25 * 600 = 450 from the bottom.
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 450));
  EXPECT_EQ(Input::GetTouch(1).position, Vector2(600, 300));
  Finger(SDL_FINGERMOTION, 78, 0.80f, 0.5f);
  Input::Update();
  // The finger moved by 0.05 of the width: 0.05 * 800 = 40 px.
  EXPECT_NEAR(Input::GetTouch(1).deltaPosition.x, 40.0f, 1e-3);
}

TEST_F(SdlInputTest, RightButtonDragUpSpreadsTwoFingersAboutTheCentre) {
  Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 400, 400);
  Input::Update();
  ASSERT_EQ(Input::touchCount(), 2);
  // The two fingers lie about the middle of the screen and not about the cursor, which is 100 px
  // below it.
  EXPECT_EQ((Input::GetTouch(0).position + Input::GetTouch(1).position) * 0.5f, Vector2(400, 300));
  // SDL's y grows downwards, so going from 400 to 350 is a move up.
  Mouse(SDL_MOUSEMOTION, 0, 400, 350);  // 50 px up
  Input::Update();
  PinchSample p = ReadPinch();
  ASSERT_TRUE(p.active);
  EXPECT_GT(p.change(), 0);
  Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 400, 350);
  Input::Update();
  Input::Update();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputTest, KeysMapAndF12AsksForAScreenshot) {
  Key(SDL_KEYDOWN, SDLK_ESCAPE);
  Key(SDL_KEYDOWN, SDLK_q);
  Input::Update();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Q));
  // Ordinary keys must not leave a screenshot request behind.
  EXPECT_TRUE(Graphics::TakeScreenshotRequest().empty());
  Graphics::screenshotDir = "/tmp";
  Key(SDL_KEYDOWN, SDLK_F12);
  // Searching back from position 0 finds the text only at the very start, so this checks the
  // folder and prefix and leaves the rest of the name open.
  EXPECT_EQ(Graphics::TakeScreenshotRequest().rfind("/tmp/starvane-", 0), 0u);
  Graphics::screenshotDir = ".";
}

}  // namespace
}  // namespace sv
