#pragma once

#include <optional>
#include <string>

#include "AutopilotRun.h"
#include "platform/math/Math.h"
#include "platform/scene/GameObject.h"

namespace sv {

class ScrollSnap;

// The autopilot's fingers: taps on buttons by name, on the world where a thing is drawn,
// and walks over the ground. Every tap goes into the input queue, so it meets the same hit
// tests and input modes as a person's.
class Fingers {
 public:
  // Seconds a walk tap is not repeated while the astronaut is still on his way.
  static constexpr float kWalkRepeatSeconds = 2.0f;

  static void Tap(Vector2 p);
  // Taps the first shown, enabled button of this name (under an object named `under`, if
  // given). True if it tapped.
  static bool TapButton(const std::string& name, const std::string& under = "");
  // The middle of an interface element when a tap there would reach it (not covered).
  static std::optional<Vector2> TapPoint(const GameObject& element);

  static bool PlanetViewOn();
  // Closes whatever panel is open, back to the planet view. True if it tapped.
  static bool BackToPlanetView();

  // Where a world point shows on screen, if it does, inside the part of the screen that the
  // HUD leaves free and where no panel takes the tap.
  static std::optional<Vector2> OnScreen(const Vector3& world);
  // True when a world point projects into the part of the screen the HUD leaves free (a
  // panel may still lie over it).
  static bool InView(const Vector3& world);
  // True when a world point shows, in view and not behind the planet or a hill.
  static bool Sees(const Vector3& world);
  // True when a tap at the point goes to the world, under every panel.
  static bool ReachesWorld(Vector2 p);
  // What a tap at a screen point would hit in the world (as the planet view casts it).
  static GameObject* WorldHit(Vector2 screen);
  // Where that tap would meet the world.
  static std::optional<Vector3> WorldPoint(Vector2 screen);
  // The top of whatever stands on the planet (centre `centre`) in this direction from it.
  static std::optional<Vector3> SurfaceAt(const Vector3& centre, const Vector3& direction);
  static Vector2 SafeMin();
  static Vector2 SafeMax();

  // Taps the ground a few steps from the astronaut toward a point on his planet (a tap on
  // `goal` counts as ground).
  static void WalkToward(const Vector3& target, const GameObject* goal = nullptr);

  // True when a tap at the point, and a few pixels round it, hits `target`: a thing seen at
  // a grazing angle (at the planet's rim) is hit by one ray and missed by the next frame's.
  template <class T>
  static bool SolidHit(const T* target, Vector2 s) {
    for (const Vector2 d : {Vector2(0, 0), Vector2(3, 0), Vector2(-3, 0), Vector2(0, 3),
                            Vector2(0, -3)}) {
      GameObject* hit = WorldHit(s + d);
      if (!hit || hit->GetComponentInParent<T>() != target) return false;
    }
    return true;
  }

  // Taps an object of the world at the first of the points where it shows and a tap
  // reaches it; true if it tapped.
  template <class T>
  static bool TapAny(T* target, std::initializer_list<Vector3> points) {
    for (const Vector3& p : points) {
      auto s = OnScreen(p);
      if (s && SolidHit(target, *s)) {
        Trace("autopilot tap on %s\n", target->gameObject().name.c_str());
        Tap(*s);
        AutopilotRun::Get().walkWait = kWalkRepeatSeconds;
        return true;
      }
    }
    return false;
  }

  // Taps an object of the world if it shows and a tap would reach it; else walks toward it.
  template <class T>
  static void TapOrWalk(T* target, const Vector3& where) {
    const Vector3 at = target->transform().position(), up = target->transform().up();
    if (!TapAny(target, {where, at + up * 0.5f, at + up * 1.0f, at}))
      WalkToward(where, &target->gameObject());
  }

  // Taps a carousel's slot `index`, or while it is out of view the shown slot nearest it on
  // its side, which turns the carousel that way.
  static void TurnCarouselTo(ScrollSnap& snap, int index);
};

}  // namespace sv
