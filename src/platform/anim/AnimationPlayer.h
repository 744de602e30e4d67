#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace sv {

class GameObject;

// Plays named clips on the model parts below its object (the astronaut's idle, run and
// rightHold; a crafting station's build; a panel's open and close). Play switches clips at
// once, CrossFade blends from the current pose over a time; looping clips run until another
// starts, clips played once hold their last frame and stop playing. Runs on game time
// times `speed` (so it stops with the game clock), unless `unscaledTime` is set.
class AnimationPlayer : public Component {
 public:
  float speed = 1.0f;
  bool unscaledTime = false;
  // Played when the object is enabled, if set.
  std::string playAutomatically;

  void AddClip(std::shared_ptr<AnimationClip> clip);
  AnimationClip* GetClip(const std::string& name) const;

  // Starts `name` from its beginning unless it is already the playing clip. False for an
  // unknown name.
  bool Play(const std::string& name);
  // Starts `name` from the beginning even if it is playing.
  bool Replay(const std::string& name);
  bool CrossFade(const std::string& name, float fadeSeconds);
  void Stop();
  bool IsPlaying() const;
  bool IsPlaying(const std::string& name) const;
  const std::string& currentClip() const { return current_.name; }
  float time() const { return current_.time; }

  // Applies the pose at the current time (Update does this every frame).
  void Sample();

  void OnEnable() override;
  void Update() override;

 private:
  struct State {
    std::string name;
    AnimationClip* clip = nullptr;
    float time = 0;
  };
  struct Binding {
    std::string path;
    Ref<GameObject> object;
  };
  Transform* Bind(const std::string& path);
  float WrappedTime(const State& s) const;
  void Start(const std::string& name, float fade);

  std::vector<std::shared_ptr<AnimationClip>> clips_;
  std::vector<Binding> bindings_;
  struct Pose {
    std::string path;
    Vector3 position, scale;
    Quaternion rotation;
  };
  std::vector<Pose> fadeFrom_;  // each part's pose when the cross-fade began
  State current_;
  State previous_;  // the clip being faded out
  float fadeLength_ = 0;
  float fadeTime_ = 0;
  bool playing_ = false;
};

}  // namespace sv
