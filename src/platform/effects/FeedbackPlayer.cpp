/*
 * Runs a list of feedbacks against one elapsed time. Play captures and begins them all, then Step
 * applies those whose delay has passed; Update adds the frame time and steps again. When the
 * longest feedback has ended, Step either wraps round for a loop or stops and raises onComplete.
 */
#include "platform/effects/FeedbackPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace sv {

float FeedbackPlayer::TotalDuration() const {
  float end = 0;
  for (auto& f : feedbacks_) end = std::max(end, f->delay + std::max(0.0f, f->duration));
  return end;
}

void FeedbackPlayer::Play() {
  if (!captured_) {
    for (auto& f : feedbacks_) f->CaptureInitial();
    // Later plays keep the first capture, so a feedback must be in the list before the first Play
    // to have its initial value taken.
    captured_ = true;
  }
  for (auto& f : feedbacks_) f->Begin();
  finished_.assign(feedbacks_.size(), false);
  playing_ = true;
  elapsed_ = 0;
  // Feedbacks without delay act at once; if they all have zero delay and duration, onComplete
  // fires before Play returns.
  Step();
}

void FeedbackPlayer::Stop() { playing_ = false; }

void FeedbackPlayer::RestoreInitialValues() {
  if (!captured_) return;
  // Backwards, so where two feedbacks share a target the earlier one's value is written last.
  for (auto it = feedbacks_.rbegin(); it != feedbacks_.rend(); ++it) (*it)->RestoreInitial();
}

void FeedbackPlayer::Restart() {
  Stop();
  RestoreInitialValues();
  Play();
}

FeedbackPlayer* FeedbackPlayer::Find(GameObject& root, const std::string& name) {
  for (FeedbackPlayer* p : root.GetComponentsInChildren<FeedbackPlayer>(true))
    if (p->playerName == name) return p;
  return nullptr;
}

void FeedbackPlayer::Step() {
  finished_.resize(feedbacks_.size(), false);
  for (size_t i = 0; i < feedbacks_.size(); ++i) {
    Feedback& f = *feedbacks_[i];
    if (finished_[i] || elapsed_ < f.delay) continue;
    float t = f.duration > 0 ? (elapsed_ - f.delay) / f.duration : 1.0f;
    // The last frame lands exactly on the end value; after that the target is left alone.
    if (t >= 1.0f) finished_[i] = true;
    f.Apply(ApplyEase(f.ease, std::min(t, 1.0f)));
  }
  const float total = TotalDuration();
  if (elapsed_ < total) return;
  if (loop && total > 0) {
    // Keeps the overshoot so loops do not drift: 2.3 s of a 1 s effect becomes 0.3 s, applied from
    // the next Update on.
    elapsed_ -= total * std::floor(elapsed_ / total);
    for (auto& f : feedbacks_) f->Begin();
    finished_.assign(feedbacks_.size(), false);
    return;
  }
  // Cleared before the event, so a handler that calls Play again leaves the player running.
  playing_ = false;
  onComplete.Invoke();
}

void FeedbackPlayer::Update() {
  if (!playing_) return;
  elapsed_ += unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  Step();
}

}  // namespace sv
