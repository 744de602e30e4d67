#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/effects/Feedback.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace sv {

// A named effect player (the loading screen's fade-out, a panel's open and close, the
// "not enough resources" shake): a list of feedbacks that run together, each after its own
// delay. Initial values are taken on the first play, so RestoreInitialValues puts every
// target back as it was before the effect ever ran. Runs on game time, or on real time
// with `unscaledTime` (effects that must play while the clock is stopped).
class FeedbackPlayer : public Component {
 public:
  std::string playerName;
  bool unscaledTime = false;
  // Starts over at its end until stopped (a drill's working shake); each round begins from
  // the targets' values at that moment, so loops should be made of pulses.
  bool loop = false;
  Event<> onComplete;

  template <class F>
  F* Add() {
    auto f = std::make_unique<F>();
    F* raw = f.get();
    feedbacks_.push_back(std::move(f));
    return raw;
  }
  const std::vector<std::unique_ptr<Feedback>>& feedbacks() const { return feedbacks_; }
  // From the start of the first feedback to the end of the last.
  float TotalDuration() const;

  void Play();
  // Stops where it is; targets keep their current values.
  void Stop();
  void RestoreInitialValues();
  // Stop, restore and play: the way a refused action replays its warning.
  void Restart();
  bool IsPlaying() const { return playing_; }
  float elapsed() const { return elapsed_; }

  // The player named `name` on `root` or below it, active or not.
  static FeedbackPlayer* Find(GameObject& root, const std::string& name);

  void Update() override;
  void OnDisable() override { playing_ = false; }

 private:
  void Step();
  std::vector<std::unique_ptr<Feedback>> feedbacks_;
  std::vector<bool> finished_;  // per feedback, this play
  bool captured_ = false;
  bool playing_ = false;
  float elapsed_ = 0;
};

}  // namespace sv
