/*
 * Drives one frame through its phases and passes application events to components. The component
 * calls work from a list of references gathered beforehand, and each entry is tested again right
 * before its call, since an earlier call may have destroyed or disabled it. Destroyed objects are
 * flushed as the last step of the frame.
 */
#include "platform/time/FrameLoop.h"

#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObjects.h"
#include "platform/scene/Templates.h"
#include "platform/time/FrameProfile.h"
#include "platform/time/Routine.h"
#include "platform/time/Time.h"

namespace sv {
namespace {

bool Live(const Component* c) {
  return c->awoken() && !c->IsDead() && c->isActiveAndEnabled();
}

// Components alive at the start of the phase; ones added during it wait for the next frame.
// For the frame's calls only those that take them: most objects are model parts and lines.
std::vector<Ref<Component>> Snapshot(bool frameCallsOnly) {
  std::vector<Ref<Component>> out;
  const auto& all = SceneObjects::All();
  out.reserve(frameCallsOnly ? 256 : all.size() * 2);
  for (auto& go : all) {
    if (go->IsDead() || (frameCallsOnly && !go->hasFrameCallers()) || !go->activeInHierarchy())
      continue;
    for (auto& c : go->components())
      if ((!frameCallsOnly || c->wantsFrameCalls()) && Live(c.get())) out.emplace_back(c.get());
  }
  return out;
}

}  // namespace

void FrameLoop::RunFrame(double realDeltaSeconds) {
  keepPicture_ = false;
  Time::BeginFrame(realDeltaSeconds);
  SceneManager::ProcessPendingLoads();
  inputPhase.Invoke();

  {
    FrameProfile::Scope scripts(FramePhase::Scripts);
    auto live = Snapshot(true);
    // All Start calls come before the first Update, so an Update can rely on what other components
    // in the list set up in Start.
    for (auto& ref : live)
      if (Component* c = ref.get(); c && Live(c)) c->RunStartIfNeeded();
    // started() holds back a component that missed the Start pass, such as one disabled by
    // another's Start and enabled again by an Update.
    for (auto& ref : live)
      if (Component* c = ref.get(); c && Live(c) && c->started()) c->Update();

    Routines::RunFramePhase();

    for (auto& ref : live)
      if (Component* c = ref.get(); c && Live(c) && c->started()) c->LateUpdate();
  }
  {
    FrameProfile::Scope physics(FramePhase::Physics);
    physicsPhase.Invoke();
  }
  {
    FrameProfile::Scope submit(FramePhase::Submit);
    renderPhase.Invoke();
  }
  {
    // Time here adds to the same phase as the first block, so a frame's scripts time is the sum of
    // both.
    FrameProfile::Scope scripts(FramePhase::Scripts);
    Routines::RunEndOfFramePhase();
  }
  SceneObjects::FlushDestroyed();
}

void FrameLoop::NotifyFocus(bool hasFocus) {
  // The temporary list lives until the loop ends, so callbacks that add objects do not disturb the
  // walk.
  for (auto& ref : Snapshot(false))
    if (Component* c = ref.get(); c && Live(c)) c->OnApplicationFocus(hasFocus);
}

void FrameLoop::Quit() {
  for (auto& ref : Snapshot(false))
    if (Component* c = ref.get(); c && Live(c)) c->OnApplicationQuit();
  SceneManager::Reset();
}

void FrameLoop::Reset() {
  SceneManager::Reset();
  Templates::ForgetTemplateObjects();
  Routines::Clear();
  inputPhase.Clear();
  physicsPhase.Clear();
  renderPhase.Clear();
  Time::Reset();
}

}  // namespace sv
