/*
 * Checks how queued mouse, finger, wheel, key and text events become the state seen in a frame,
 * and how pinches and taps are read from that state. The Queue calls only collect events;
 * Input::Update starts the next frame and applies them. Input is static, so the fixtures reset it
 * around each test. ReadPinch and TapDragTracker look at the current frame, so they are used after
 * Input::Update, with one tracker update per frame.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include "platform/input/Gestures.h"

namespace sv {
namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
  static TouchPhase Phase(int i = 0) { return Input::GetTouch(i).phase; }
};

TEST_F(InputTest, MouseIsOneFingerThroughItsWholeTouch) {
  Input::QueueMouseButton(0, true, {10, 20});
  Input::Update();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Phase(), TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));

  // From (10, 20) to (13, 24) is a step of (3, 4).
  Input::QueueMouseMove({13, 24});
  Input::Update();
  EXPECT_EQ(Phase(), TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(3, 4));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));

  // A frame without events leaves the finger down, but its phase and delta must not repeat the
  // last movement.
  Input::Update();
  EXPECT_EQ(Phase(), TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

  Input::QueueMouseButton(0, false, {13, 24});
  Input::Update();
  // A lifted touch stays listed for one frame, so that its end can be seen, and is dropped by the
  // next update.
  EXPECT_EQ(Phase(), TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Input::Update();
  EXPECT_EQ(Input::touchCount(), 0);
  // The pointer keeps its last position when no touch is left.
  EXPECT_EQ(Input::mousePosition(), Vector2(13, 24));
}

TEST_F(InputTest, PressAndReleaseInOneFrameStillShowsDownThenUp) {
  Input::QueueMouseButton(0, true, {5, 5});
  // Both halves of the click are queued before a single update. The release has to wait for the
  // next frame, or a quick click would pass without being seen.
  Input::QueueMouseButton(0, false, {5, 5});
  Input::QueueKey(KeyCode::Escape, true);
  Input::QueueKey(KeyCode::Escape, false);
  Input::Update();
  EXPECT_EQ(Phase(), TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  Input::Update();
  EXPECT_EQ(Phase(), TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  Input::Update();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, FingersGetTheLowestFreeIdAndTheFirstOneIsThePointer) {
  // The numbers are the device's own ids. Touches report small ids instead, starting from 0.
  Input::QueueFinger(9001, true, {100, 100});
  Input::QueueFinger(9002, true, {200, 100});
  Input::Update();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::mousePosition(), Vector2(100, 100));
  Input::QueueFinger(9001, false, {100, 100});
  Input::Update();
  // The first finger was shown as ended in the update above, so its id 0 is free again in the next
  // one. Touches are listed in the order they came down and not by id, which puts id 1 at index 0.
  Input::QueueFinger(9003, true, {50, 60});
  Input::Update();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);  // the one still down
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);  // the new one reuses the freed id
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(InputTest, MouseDoesNotAddAFingerWhileRealFingersAreDown) {
  Input::QueueFinger(7, true, {1, 1});
  Input::Update();
  Input::QueueMouseButton(0, true, {2, 2});
  Input::Update();
  // The press adds no second touch beside the real finger, yet the button itself still reads as
  // held.
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(InputTest, DesktopPinchStandInIsTwoFingersAboutTheCentre) {
  Input::QueuePinch(true, {400, 300}, 200);
  Input::Update();
  ASSERT_EQ(Input::touchCount(), 2);
  // Queuing the pinch again moves the two fingers: they were 200 px apart and are now 260, which
  // the sample gives as previous and current distance.
  Input::QueuePinch(true, {400, 300}, 260);
  Input::Update();
  PinchSample p = ReadPinch();
  ASSERT_TRUE(p.active);
  EXPECT_NEAR(p.previousDistance, 200, 1e-4);
  EXPECT_NEAR(p.currentDistance, 260, 1e-4);
  EXPECT_GT(p.change(), 0);  // spreading
  Input::QueuePinch(false, {400, 300}, 260);
  // The first update shows both fingers as ended, the second drops them.
  Input::Update();
  Input::Update();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(ReadPinch().active);
}

TEST_F(InputTest, WheelAndTextLastOneFrameAndFocusLossReleasesEverything) {
  Input::QueueScroll({0, 1});
  // Wheel steps queued within one frame add up: 1 + 2 = 3.
  Input::QueueScroll({0, 2});
  Input::QueueText("hé");
  Input::QueueKey(KeyCode::A, true);
  Input::QueueMouseButton(0, true, {1, 1});
  Input::Update();
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 3));
  EXPECT_EQ(Input::inputString(), "hé");
  // Everything held is let go as if released by hand, so the next frame still shows the key going
  // up and the touch ending.
  Input::QueueReleaseAll();
  Input::Update();
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
  EXPECT_TRUE(Input::inputString().empty());
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Phase(), TouchPhase::Ended);
}

// Upper and lower case are treated alike, "esc" is accepted as a short form, and digits give the
// Alpha keys. A name without a key gives None.
TEST(KeyNames, NamesMapToKeys) {
  EXPECT_EQ(KeyFromName("Escape"), KeyCode::Escape);
  EXPECT_EQ(KeyFromName("esc"), KeyCode::Escape);
  EXPECT_EQ(KeyFromName("F11"), KeyCode::F11);
  EXPECT_EQ(KeyFromName("f12"), KeyCode::F12);
  EXPECT_EQ(KeyFromName("q"), KeyCode::Q);
  EXPECT_EQ(KeyFromName("7"), KeyCode::Alpha7);
  EXPECT_EQ(KeyFromName("f13"), KeyCode::None);
  EXPECT_EQ(KeyFromName("bogus"), KeyCode::None);
}

class TapDragTest : public InputTest {};

TEST_F(TapDragTest, AnyMovementMakesADragAndOnlyStillReleasesAreTaps) {
  struct Case {
    std::vector<Vector2> path;  // positions after the press at (100, 100)
    bool tap;
  } cases[] = {
      {{}, true},
      {{{100, 100}, {100, 100}}, true},
      {{{100.1f, 100}}, false},               // a tenth of a pixel is a drag
      {{{130, 100}, {100, 100}}, false},      // out and back: the path length counts
  };
  for (const Case& c : cases) {
    // Each case starts from clean input and a new tracker, so neither the lifted touch nor the
    // path of the case before counts.
    Input::Reset();
    TapDragTracker tracker;
    Input::QueueMouseButton(0, true, {100, 100});
    Input::Update();
    // UpdateFromInput returns true only in the frame where a tap is released, so presses and moves
    // give false.
    EXPECT_FALSE(tracker.UpdateFromInput());
    for (Vector2 p : c.path) {
      Input::QueueMouseMove(p);
      Input::Update();
      EXPECT_FALSE(tracker.UpdateFromInput());
    }
    // Released where the path ended, so the release itself adds no movement.
    Input::QueueMouseButton(0, false, c.path.empty() ? Vector2(100, 100) : c.path.back());
    Input::Update();
    // The path out and back measures 30 + 30 = 60 px although it ends where it began, so it is no
    // tap.
    EXPECT_EQ(tracker.UpdateFromInput(), c.tap) << c.path.size();
    EXPECT_FALSE(tracker.isDown());
  }
}

TEST_F(TapDragTest, FrameDeltaIsThisFramesMovementOnly) {
  TapDragTracker tracker;
  Input::QueueMouseButton(0, true, {0, 0});
  Input::Update();
  tracker.UpdateFromInput();
  Input::QueueMouseMove({3, 4});
  Input::Update();
  tracker.UpdateFromInput();
  EXPECT_EQ(tracker.frameDelta(), Vector2(3, 4));
  // The length of the step (3, 4) is sqrt(9 + 16) = 5.
  EXPECT_FLOAT_EQ(tracker.distance(), 5.0f);
  Input::Update();
  tracker.UpdateFromInput();
  EXPECT_EQ(tracker.frameDelta(), Vector2(0, 0));
  // Holding still clears the frame's delta, but what has become a drag stays one.
  EXPECT_TRUE(tracker.isDrag());
}

}  // namespace
}  // namespace sv
