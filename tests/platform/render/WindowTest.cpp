#include "platform/render/Window.h"

#include <gtest/gtest.h>

#include "platform/render/Screen.h"

namespace sv {
namespace {

// Without a window (headless) the change-orientation button still turns the screen, so
// layout code that listens for size changes runs the same way.
TEST(WindowTest, HeadlessRotateSwapsTheScreenAndTellsListenersOnce) {
  Window::SetBackend(nullptr);
  Screen::SetSize(1280, 720);
  int calls = 0, w = 0, h = 0;
  int token = Window::resized.Subscribe([&](int nw, int nh) {
    ++calls;
    w = nw;
    h = nh;
  });
  Window::Rotate();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(w, 720);
  EXPECT_EQ(h, 1280);
  EXPECT_TRUE(Screen::isPortrait());
  Window::Rotate();
  EXPECT_FALSE(Screen::isPortrait());
  EXPECT_FALSE(Window::isFullscreen());
  Window::resized.Unsubscribe(token);
}

}  // namespace
}  // namespace sv
