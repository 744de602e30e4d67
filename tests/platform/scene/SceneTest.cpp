/*
 * Checks scene loading, scratch scenes and templates through static calls, with object names as
 * the evidence of what is alive. The fixture registers two scene builders that each create one
 * named object; a test loads or unloads a scene, runs a frame, and then looks for the names. That
 * frame matters: an asynchronous load does nothing visible before it, and removals are checked
 * after it.
 */
#include "platform/scene/Scene.h"

#include "platform/scene/Find.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneObjects.h"
#include "platform/scene/Templates.h"
#include "platform/log/Log.h"
#include "support/EngineTest.h"

namespace sv {
namespace {

struct Tag : Component {
  int value = 0;
  bool awoke = false;
  void Awake() override { awoke = true; }
};

class SceneTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The builder ignores its Scene argument and creates the object by name alone; the tests
    // expect that object to go when the scene is replaced.
    SceneManager::RegisterScene("one", [](Scene&) { GameObject::Create("inOne"); });
    SceneManager::RegisterScene("two", [](Scene&) { GameObject::Create("inTwo"); });
  }
};

// An object marked dead counts as gone even if it is still in the list.
bool Exists(const std::string& name) {
  for (auto& go : SceneObjects::All())
    if (!go->IsDead() && go->name == name) return true;
  return false;
}

TEST_F(SceneTest, AsyncLoadReplacesTheSceneAndKeepsSurvivors) {
  ASSERT_TRUE(SceneManager::LoadScene("one"));
  GameObject* keeper = GameObject::Create("keeper");
  GameObject* keeperChild = GameObject::Create("keeperChild", &keeper->transform());
  // keeper itself is not passed, so its survival below shows that the mark reaches the root and
  // covers the whole tree.
  DontDestroyOnLoad(keeperChild);  // marks its root
  auto op = SceneManager::LoadSceneAsync("two");
  // The request alone changes nothing: the old scene stays whole until a frame runs.
  EXPECT_FALSE(op->isDone);
  EXPECT_TRUE(Exists("inOne"));
  RunFrames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_FALSE(Exists("inOne"));
  EXPECT_TRUE(Exists("inTwo"));
  EXPECT_TRUE(Exists("keeper"));
  EXPECT_TRUE(Exists("keeperChild"));
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "two");
}

TEST_F(SceneTest, UnknownSceneIsRefusedWithALogLine) {
  // The capture has to exist before the call whose line it should catch.
  LogCapture log;
  EXPECT_FALSE(SceneManager::LoadScene("nowhere"));
  EXPECT_TRUE(log.Has("Scene not found: nowhere"));
}

TEST_F(SceneTest, ScratchSceneUnloadsItsObjectsOnly) {
  SceneManager::LoadScene("one");
  Scene* scratch = SceneManager::CreateScene("scratch");
  GameObject* tmp = GameObject::Create("tmp");
  // Unloading must take tmp, which was moved into scratch, and leave inOne, which was not.
  SceneManager::MoveGameObjectToScene(tmp, scratch);
  SceneManager::UnloadScene(scratch);
  RunFrames(1);
  EXPECT_FALSE(Exists("tmp"));
  EXPECT_TRUE(Exists("inOne"));
}

TEST_F(SceneTest, TemplatesGiveAnInactiveTemplateObjectAndFreshCopies) {
  Templates::Register("thing", [](GameObject& root) {
    root.AddComponent<Tag>()->value = 7;
    GameObject::Create("part", &root.transform());
  });
  Prefab p = Templates::Get("thing");
  ASSERT_TRUE(p);
  Tag* authored = p.GetComponent<Tag>();
  ASSERT_NE(authored, nullptr);
  EXPECT_EQ(authored->value, 7);
  // The template root is inactive, so its component exists without having been woken, and the
  // object search below passes it over.
  EXPECT_FALSE(authored->awoke);
  EXPECT_FALSE(p.Template()->activeSelf());
  EXPECT_EQ(FindObjectOfType<Tag>(), nullptr);

  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetPosition({1, 0, 0});
  // The position is in world space even with a parent: the parent stands at x = 1, yet the copy
  // must end at x = 5, not 6.
  GameObject* copy = Instantiate(p, {5, 0, 0}, Quat::Euler(0, 90, 0), &parent->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_TRUE(copy->GetComponent<Tag>()->awoke);
  EXPECT_NE(copy->GetComponent<Tag>(), authored);
  EXPECT_TRUE(Vec3::Approximately(copy->transform().position(), {5, 0, 0}, 1e-5f));
  EXPECT_EQ(copy->transform().parent(), &parent->transform());
  EXPECT_NE(copy->transform().Find("part"), nullptr);
  // Template objects survive scene loads.
  SceneManager::LoadScene("two");
  RunFrames(1);
  EXPECT_EQ(p.GetComponent<Tag>(), authored);

  LogCapture log;
  EXPECT_FALSE(Templates::Get("missing"));
  EXPECT_TRUE(log.Has("Template not found: missing"));

  // Registering the name again replaces the template object: the old one goes, and the
  // number of objects stays the same however often it happens.
  Ref<GameObject> first(p.Template());
  // p was fetched before this second registration and still reads the new value 8, so the handle
  // follows the registered name and not the object it first gave.
  Templates::Register("thing", [](GameObject& root) { root.AddComponent<Tag>()->value = 8; });
  EXPECT_EQ(p.GetComponent<Tag>()->value, 8);
  RunFrames(1);
  EXPECT_FALSE(first);
  // Counted after the frame that clears the replaced template. Each round below also runs a frame,
  // so one object left behind per registration would make the count 3 higher.
  const size_t objects = SceneObjects::Count();
  for (int i = 0; i < 3; ++i) {
    Templates::Register("thing", [](GameObject& root) { root.AddComponent<Tag>()->value = 9; });
    ASSERT_NE(p.Template(), nullptr);
    RunFrames(1);
  }
  EXPECT_EQ(SceneObjects::Count(), objects);
}

}  // namespace
}  // namespace sv
