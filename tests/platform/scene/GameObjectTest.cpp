/*
 * Pins down when components get their lifecycle calls, and how activation, destruction and lookup
 * work across a tree of objects. Recorder components append each call to the shared events list,
 * and the tests compare that list with the exact expected order. Since the list outlives a test,
 * those that read it clear it first, and often again after setup to leave out the calls made by
 * AddComponent. Frames advance only through RunFrames, so a test can look at the state between a
 * request and the frame that carries it out.
 */
#include "platform/scene/GameObject.h"

#include <string>
#include <vector>

#include "platform/scene/Find.h"
#include "platform/time/Time.h"
#include "support/EngineTest.h"

namespace sv {
namespace {

std::vector<std::string> events;

class Recorder : public Component {
 public:
  // Read at the moment of each call. On an active object AddComponent has already run Awake and
  // OnEnable when it returns, so an id set afterwards shows only in later events.
  std::string id = "r";
  void Awake() override { events.push_back(id + ".Awake"); }
  void OnEnable() override { events.push_back(id + ".OnEnable"); }
  void Start() override { events.push_back(id + ".Start"); }
  void Update() override { events.push_back(id + ".Update"); }
  void LateUpdate() override { events.push_back(id + ".LateUpdate"); }
  void OnDisable() override { events.push_back(id + ".OnDisable"); }
  void OnDestroy() override { events.push_back(id + ".OnDestroy"); }
  void OnApplicationFocus(bool focus) override {
    events.push_back(id + (focus ? ".FocusGained" : ".FocusLost"));
  }
  void OnApplicationQuit() override { events.push_back(id + ".Quit"); }
};

// Adds a Recorder from inside its own first Update, while the frame loop is going through the
// components.
class Spawner : public Component {
 public:
  Recorder* spawned = nullptr;
  void Update() override {
    if (!spawned) {
      spawned = gameObject().AddComponent<Recorder>();
      events.clear();  // only what happens after the spawn matters
    }
  }
};

// A kind that takes no frame calls, as renderers and colliders do.
class Quiet : public Recorder {
 public:
  // Set in the constructor, before the component is attached, so even Awake is recorded under q
  // and no frame call can slip in first.
  Quiet() {
    id = "q";
    SetFrameCalls(false);
  }
};

struct Marker : Component {};
struct OtherMarker : Component {};

using GameObjectTest = EngineTest;

TEST_F(GameObjectTest, LifecycleRunsInOrder) {
  events.clear();
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>();
  EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  events.clear();
  RunFrames(2);
  // Start comes once, ahead of the first Update; the second frame brings only Update and
  // LateUpdate.
  EXPECT_EQ(events, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate", "r.Update",
                                              "r.LateUpdate"}));
  events.clear();
  FrameLoop::NotifyFocus(false);
  go->SetActive(false);
  RunFrames(1);  // inactive: no calls
  go->SetActive(true);
  // Coming back to life repeats OnEnable but neither Awake nor Start.
  EXPECT_EQ(events, (std::vector<std::string>{"r.FocusLost", "r.OnDisable", "r.OnEnable"}));
  events.clear();
  FrameLoop::Quit();
  EXPECT_EQ(events, (std::vector<std::string>{"r.Quit", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(GameObjectTest, KindsWithoutFrameCallsAreSkippedButTheirNeighboursAreNot) {
  events.clear();
  GameObject* quiet = GameObject::Create("quiet");
  quiet->AddComponent<Quiet>();
  GameObject* mixed = GameObject::Create("mixed");
  mixed->AddComponent<Quiet>()->id = "mq";
  mixed->AddComponent<Recorder>();
  events.clear();
  RunFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
  events.clear();
  FrameLoop::NotifyFocus(false);  // the rest of the lifecycle reaches them all
  // The calls follow the order in which the objects were created and, within one object, the order
  // in which its components were added.
  EXPECT_EQ(events, (std::vector<std::string>{"q.FocusLost", "mq.FocusLost", "r.FocusLost"}));
}

TEST_F(GameObjectTest, InactiveObjectAwakesOnFirstActivationAndDisabledComponentSkipsEnable) {
  events.clear();
  GameObject* go = GameObject::Create("a", nullptr, false);
  auto* r = go->AddComponent<Recorder>();
  // Disabled before the object was ever active, so activation brings Awake alone. Start is held
  // back until the first frame in which the component is enabled.
  r->SetEnabled(false);
  EXPECT_TRUE(events.empty());
  go->SetActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"r.Awake"}));
  RunFrames(1);
  EXPECT_EQ(events.size(), 1u);  // disabled: no Start, no Update
  r->SetEnabled(true);
  RunFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update",
                                              "r.LateUpdate"}));
}

TEST_F(GameObjectTest, ComponentAddedDuringUpdateStartsNextFrame) {
  events.clear();
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Spawner>();
  RunFrames(1);
  // The spawned component gets not even LateUpdate in the frame that created it, although that
  // phase comes after the spawn.
  EXPECT_TRUE(events.empty());
  RunFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(GameObjectTest, DestructionIsDeferredToTheEndOfTheFrame) {
  events.clear();
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", &parent->transform());
  child->AddComponent<Recorder>()->id = "c";
  events.clear();
  // A Ref turns false once its object is gone, which a raw pointer can't show; parent and child
  // must not be used after the frame below.
  Ref<GameObject> ref(parent), childRef(child);
  Destroy(parent);
  EXPECT_TRUE(ref);  // still there until the frame ends
  EXPECT_TRUE(parent->IsDestroyPending());
  // The Recorder sits on the child, so a pending destroy on the parent hides the whole subtree
  // from searches.
  EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);  // but no longer found
  RunFrames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  // It still lives through the frame it was destroyed in.
  EXPECT_EQ(events, (std::vector<std::string>{"c.Start", "c.Update", "c.LateUpdate", "c.OnDisable",
                                              "c.OnDestroy"}));
  // Destroying the parent took the child along, and nothing else was in the scene.
  EXPECT_EQ(SceneObjects::Count(), 0u);
}

TEST_F(GameObjectTest, DelayedDestroyRunsOnTheGameClock) {
  GameObject* go = GameObject::Create("a");
  Ref<GameObject> ref(go);
  Destroy(go, 1.0f);
  Time::SetTimeScale(0.0f);
  // Two seconds' worth of frames with the clock stopped must not use up any of the 1 s delay. With
  // the clock running again, 62 frames are just over a second.
  RunFrames(120);
  EXPECT_TRUE(ref);
  Time::SetTimeScale(1.0f);
  RunFrames(62);
  EXPECT_FALSE(ref);
}

TEST_F(GameObjectTest, ActiveInHierarchyFollowsAncestors) {
  events.clear();
  GameObject* root = GameObject::Create("root");
  GameObject* mid = GameObject::Create("mid", &root->transform());
  GameObject* leaf = GameObject::Create("leaf", &mid->transform());
  leaf->AddComponent<Recorder>();
  root->SetActive(false);
  // activeSelf is the object's own switch and keeps its value; activeInHierarchy also needs each
  // ancestor to be active.
  EXPECT_TRUE(leaf->activeSelf());
  EXPECT_FALSE(leaf->activeInHierarchy());
  EXPECT_EQ(events.back(), "r.OnDisable");
  // Re-parenting onto an active root brings it back to life.
  GameObject* other = GameObject::Create("other");
  // The change of parent takes effect at once: OnEnable is recorded with no frame run in between.
  mid->transform().SetParent(&other->transform());
  EXPECT_TRUE(leaf->activeInHierarchy());
  EXPECT_EQ(events.back(), "r.OnEnable");
}

TEST_F(GameObjectTest, FindsComponentsOnSelfAncestorsAndChildren) {
  GameObject* root = GameObject::Create("root");
  root->AddComponent<Marker>();
  GameObject* child = GameObject::Create("child", &root->transform());
  GameObject* grandChild = GameObject::Create("grand", &child->transform());
  auto* other = grandChild->AddComponent<OtherMarker>();
  EXPECT_EQ(grandChild->GetComponentInParent<Marker>(), root->GetComponent<Marker>());
  EXPECT_EQ(root->GetComponentInChildren<OtherMarker>(), other);
  EXPECT_EQ(root->GetComponent<OtherMarker>(), nullptr);
  grandChild->SetActive(false);
  // An inactive object is passed over unless the caller asks for inactive ones with true.
  EXPECT_EQ(root->GetComponentInChildren<OtherMarker>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<OtherMarker>(true), other);
  // One Marker on the root and one OtherMarker on the grandchild: the search includes the object
  // itself, and transforms don't count as components.
  EXPECT_EQ(root->GetComponentsInChildren<Component>(true).size(), 2u);
  // The path starts below the object searched from, with one name per level; a name that isn't
  // there gives null.
  EXPECT_EQ(root->transform().Find("child/grand"), &grandChild->transform());
  EXPECT_EQ(root->transform().Find("child/none"), nullptr);
}

TEST_F(GameObjectTest, DestroyedComponentLeavesTheObject) {
  GameObject* go = GameObject::Create("a");
  auto* m = go->AddComponent<Marker>();
  Ref<Marker> ref(m);
  // Removes the component alone. The object stays usable, and like a whole object the component
  // goes by the end of the frame.
  Destroy(m);
  RunFrames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(go->GetComponent<Marker>(), nullptr);
  EXPECT_EQ(go->components().size(), 0u);
}

}  // namespace
}  // namespace sv
