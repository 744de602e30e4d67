/*
 * Wraps one property of an interface element as a getter and setter pair, so feedback code can
 * drive it without knowing the element's type.
 */
#pragma once

#include "platform/effects/Feedback.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace sv::UIFeedbacks {

// Feedback channels on interface elements; each does nothing once its element is gone.
inline FeedbackChannel<float> Alpha(CanvasGroup& group) {
  // The lambdas copy this Ref rather than hold the parameter, so the channel may outlive the
  // element.
  Ref<CanvasGroup> ref(&group);
  return {[ref] { return ref ? ref->alpha : 0.0f; },
          [ref](const float& a) {
            if (ref) ref->alpha = a;
          }};
}

inline FeedbackChannel<float> Alpha(Graphic& graphic) {
  Ref<Graphic> ref(&graphic);
  return {[ref] { return ref ? ref->color.a : 0.0f; },
          [ref](const float& a) {
            if (ref) ref->color.a = a;
          }};
}

inline FeedbackChannel<Color> Tint(Graphic& graphic) {
  Ref<Graphic> ref(&graphic);
  return {[ref] { return ref ? ref->color : Color::white(); },
          [ref](const Color& c) {
            // Replaces alpha too, so it overwrites what an Alpha channel set on the same graphic.
            if (ref) ref->color = c;
          }};
}

inline FeedbackChannel<Vector3> AnchoredPosition(RectTransform& rt) {
  Ref<RectTransform> ref(&rt);
  return {[ref] { return ref ? Vector3(ref->anchoredPosition, 0) : Vector3(0); },
          [ref](const Vector3& p) {
            // Drops z: writing (3, 4, 5) reads back as (3, 4, 0).
            if (ref) ref->anchoredPosition = {p.x, p.y};
          }};
}

}  // namespace sv::UIFeedbacks
