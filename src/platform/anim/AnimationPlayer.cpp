/*
 * Plays clips by writing local poses to the transforms found below the object. Play, Replay and
 * CrossFade all go through Start, which sets the current clip and samples it at once. Update then
 * advances the clocks, calls Sample and ends finished fades and clips. During a fade the previous
 * clip keeps running, and its values are blended with those of the current one.
 */
#include "platform/anim/AnimationPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace sv {

// A clip with a known name takes the old one's place, so names stay unique and GetClip has one
// answer.
void AnimationPlayer::AddClip(std::shared_ptr<AnimationClip> clip) {
  if (!clip) return;
  for (auto& c : clips_)
    if (c->name() == clip->name()) {
      c = std::move(clip);
      return;
    }
  clips_.push_back(std::move(clip));
}

AnimationClip* AnimationPlayer::GetClip(const std::string& name) const {
  for (auto& c : clips_)
    if (c->name() == name) return c.get();
  return nullptr;
}

// Looks up a part by path and remembers it, so Sample need not search the hierarchy each frame. An
// entry whose object is null is searched again on the next call, so a part that appears later is
// still found.
Transform* AnimationPlayer::Bind(const std::string& path) {
  for (auto& b : bindings_)
    if (b.path == path) {
      if (GameObject* go = b.object.get()) return &go->transform();
      break;
    }
  Transform* t = path.empty() ? &transform() : transform().Find(path);
  // Drops the stale entry first, so each path keeps a single binding.
  std::erase_if(bindings_, [&](const Binding& b) { return b.path == path; });
  bindings_.push_back({path, Ref<GameObject>(t ? &t->gameObject() : nullptr)});
  return t;
}

float AnimationPlayer::WrappedTime(const State& s) const {
  if (!s.clip) return 0;
  const float len = s.clip->length();
  if (len <= 0) return 0;
  // A looping clip of length 2 at time 5 is read at 1. A clip played once is clamped instead and
  // holds its last pose; negative times read as 0 in both cases.
  if (s.clip->wrapMode == AnimationClip::WrapMode::Loop) return std::fmod(std::max(0.0f, s.time), len);
  return std::clamp(s.time, 0.0f, len);
}

static bool Missing(const std::string& name) {
  Log::Warning("Animation clip not found: " + name);
  return false;
}

// A fade needs a current clip to fade from; without one the new clip starts at full weight.
void AnimationPlayer::Start(const std::string& name, float fade) {
  AnimationClip* clip = GetClip(name);
  if (!clip) return;
  fadeFrom_.clear();
  if (fade > 0 && current_.clip) {
    // The outgoing state must be saved before current_ is overwritten below.
    previous_ = current_;
    fadeLength_ = fade;
    fadeTime_ = 0;
    // The poses are taken before Sample moves the parts. They are the starting point for channels
    // the outgoing clip does not key.
    for (auto& track : clip->tracks())
      if (Transform* t = Bind(track.path))
        fadeFrom_.push_back({track.path, t->localPosition(), t->localScale(), t->localRotation()});
  } else {
    previous_ = {};
    fadeLength_ = 0;
  }
  current_ = {name, clip, 0};
  playing_ = true;
  Sample();
}

bool AnimationPlayer::Play(const std::string& name) {
  if (!GetClip(name)) return Missing(name);
  // A clip that has ended is no longer playing, so asking for it again starts it over.
  if (playing_ && current_.name == name) return true;
  Start(name, 0);
  return true;
}

bool AnimationPlayer::Replay(const std::string& name) {
  if (!GetClip(name)) return Missing(name);
  Start(name, 0);
  return true;
}

bool AnimationPlayer::CrossFade(const std::string& name, float fadeSeconds) {
  if (!GetClip(name)) return Missing(name);
  if (playing_ && current_.name == name) return true;
  Start(name, fadeSeconds);
  return true;
}

// The current clip and its time are kept and the parts stay where they are; only the advance and
// any fade end.
void AnimationPlayer::Stop() {
  playing_ = false;
  fadeLength_ = 0;
  previous_ = {};
}

bool AnimationPlayer::IsPlaying() const { return playing_; }
bool AnimationPlayer::IsPlaying(const std::string& name) const {
  return playing_ && current_.name == name;
}

void AnimationPlayer::Sample() {
  AnimationClip* clip = current_.clip;
  if (!clip) return;
  const float t = WrappedTime(current_);
  // The weight of the new clip: 0.1 seconds into a 0.4 second fade it is 0.25. Without a fade it
  // is 1 and the blends below are skipped.
  const float w = fadeLength_ > 0 ? std::clamp(fadeTime_ / fadeLength_, 0.0f, 1.0f) : 1.0f;
  const float tp = WrappedTime(previous_);
  // Only parts keyed by the current clip are written; a part that only the previous clip moved
  // keeps its last pose.
  for (const AnimationTrack& track : clip->tracks()) {
    Transform* part = Bind(track.path);
    if (!part) continue;
    const AnimationTrack* from = w < 1 && previous_.clip ? previous_.clip->FindTrack(track.path) : nullptr;
    const Pose* pose = nullptr;
    for (auto& p : fadeFrom_)
      if (p.path == track.path) pose = &p;
    if (!track.position.empty()) {
      Vector3 v = AnimationClip::Evaluate(track.position, t);
      if (w < 1) {
        // The blend starts from the outgoing clip if it keys this channel, else from the pose
        // saved in Start, else from the part as it is now. The other two channels follow the same
        // order.
        Vector3 a = from && !from->position.empty() ? AnimationClip::Evaluate(from->position, tp)
                    : pose ? pose->position : part->localPosition();
        v = glm::mix(a, v, w);
      }
      part->SetLocalPosition(v);
    }
    if (!track.rotation.empty()) {
      Quaternion q = AnimationClip::Evaluate(track.rotation, t);
      if (w < 1) {
        Quaternion a = from && !from->rotation.empty() ? AnimationClip::Evaluate(from->rotation, tp)
                       : pose ? pose->rotation : part->localRotation();
        q = glm::slerp(a, q, w);
      }
      part->SetLocalRotation(q);
    }
    if (!track.scale.empty()) {
      Vector3 v = AnimationClip::Evaluate(track.scale, t);
      if (w < 1) {
        Vector3 a = from && !from->scale.empty() ? AnimationClip::Evaluate(from->scale, tp)
                    : pose ? pose->scale : part->localScale();
        v = glm::mix(a, v, w);
      }
      part->SetLocalScale(v);
    }
  }
}

void AnimationPlayer::OnEnable() {
  // A clip that is already playing goes on when the object is enabled again.
  if (!playAutomatically.empty() && !playing_) Play(playAutomatically);
}

void AnimationPlayer::Update() {
  if (!playing_ || !current_.clip) return;
  // Speed scales the fade as well, since both clocks advance by this step: at speed 2 a fade takes
  // half the time.
  const float dt = (unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed;
  current_.time += dt;
  if (fadeLength_ > 0) {
    previous_.time += dt;
    fadeTime_ += dt;
  }
  const bool ended = current_.clip->wrapMode == AnimationClip::WrapMode::Once &&
                     current_.time >= current_.clip->length();
  Sample();
  // Checked after Sample, so the last frame of the fade is written at full weight before the
  // outgoing state is dropped.
  if (fadeLength_ > 0 && fadeTime_ >= fadeLength_) {
    fadeLength_ = 0;
    previous_ = {};
    fadeFrom_.clear();
  }
  // Cleared after Sample, so the final pose of a clip played once has been applied before it
  // counts as stopped.
  if (ended) playing_ = false;
}

}  // namespace sv
