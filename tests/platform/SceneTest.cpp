// Scenes by build index: additive asynchronous loads, unloads, the active scene, templates, handles.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/Template.h"

using platform::GameObject;
using platform::Scene;

namespace {

// One log shared by all markers, so the order of callbacks across different objects can be
// compared. It outlives the single test, which is why the fixture's constructor clears it.
std::vector<std::string> events;

// Logs its object's name with the callback, for example "plot.Awake". OnDestroy reads the name as
// well, so the object must still be readable at that point.
class Marker : public platform::Behaviour {
 public:
  void Awake() override { events.push_back(gameObject()->name + ".Awake"); }
  void Start() override { events.push_back(gameObject()->name + ".Start"); }
  void OnDestroy() override { events.push_back(gameObject()->name + ".OnDestroy"); }
};

class SceneTest : public EngineFixture {
 protected:
  SceneTest() {
    events.clear();
    // The builder runs when the load is carried out, not here. It gives the child its marker
    // before the parent, so a parent-first wake order cannot simply come from the order in which
    // the markers were added.
    engine.scenes.RegisterScene(1, "farm", [](Scene&) {
      GameObject* root = GameObject::Create("field");
      GameObject::Create("plot", root)->AddComponent<Marker>();
      root->AddComponent<Marker>();
      // Nothing wakes while the scene is still being built.
      EXPECT_TRUE(events.empty());
    });
    engine.scenes.RegisterScene(2, "deco", [](Scene&) { GameObject::Create("room")->AddComponent<Marker>(); });
  }
};

TEST_F(SceneTest, AdditiveLoadCompletesOnALaterFrameAndIsPollable) {
  auto load = engine.scenes.LoadSceneAsync(1);
  // The request alone changes nothing: the scene cannot be found until a frame has run.
  EXPECT_FALSE(load->isDone);
  EXPECT_EQ(engine.scenes.GetSceneByBuildIndex(1), nullptr);
  Frames(1);
  ASSERT_TRUE(load->isDone);
  Scene* farm = engine.scenes.GetSceneByBuildIndex(1);
  ASSERT_NE(farm, nullptr);
  EXPECT_EQ(farm->name, "farm");
  EXPECT_EQ(farm->ObjectCount(), 2u);
  // Woken after the whole scene was built, parent first; started before the frame's updates.
  EXPECT_EQ(events, (std::vector<std::string>{"field.Awake", "plot.Awake", "field.Start", "plot.Start"}));
  // Loading additively leaves the active scene alone until asked.
  EXPECT_EQ(engine.scenes.GetActiveScene()->buildIndex, 0);
  EXPECT_TRUE(engine.scenes.SetActiveScene(farm));
  // Objects created without a parent go to the active scene, so after the switch this one belongs
  // to the farm.
  EXPECT_EQ(GameObject::Create("spawned")->scene(), farm);
}

TEST_F(SceneTest, UnloadDestroysObjectsWithCallbacksAndFallsBackToStartScene) {
  engine.scenes.LoadSceneAsync(1);
  Frames(1);
  Scene* farm = engine.scenes.GetSceneByBuildIndex(1);
  engine.scenes.SetActiveScene(farm);
  platform::Handle<GameObject> field(GameObject::Find("field"));
  // The handle must be filled here, or the later check that it reads empty would pass without
  // proving anything.
  ASSERT_TRUE(field);
  events.clear();

  // Both requests are made before a single frame, which has to finish the two in the order asked:
  // the log shows the farm's objects destroyed before the room wakes. The farm was active, so
  // scene 0 takes over.
  auto unload = engine.scenes.UnloadSceneAsync(1);
  auto load = engine.scenes.LoadSceneAsync(2);
  Frames(1);
  EXPECT_TRUE(unload->isDone);
  EXPECT_TRUE(load->isDone);
  EXPECT_FALSE(field);
  EXPECT_EQ(engine.scenes.GetSceneByBuildIndex(1), nullptr);
  EXPECT_EQ(engine.scenes.GetActiveScene()->buildIndex, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"field.OnDestroy", "plot.OnDestroy", "room.Awake", "room.Start"}));
}

TEST_F(SceneTest, TemplatesBuildFreshCopiesComparedByIdentity) {
  const platform::Template& crate = platform::Templates::Register("crate", [](GameObject* parent) {
    GameObject* root = GameObject::Create("crate", parent);
    GameObject::Create("lid", root)->AddComponent<Marker>();
    return root;
  });
  GameObject* first = GameObject::Instantiate(crate);
  GameObject* second = GameObject::Instantiate(crate);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second);
  // The instance points back to the registered template itself, so templates are compared by
  // address, not by name.
  EXPECT_EQ(first->sourceTemplate(), &crate);
  EXPECT_EQ(platform::Templates::Find("crate"), &crate);
  EXPECT_EQ(first->parent(), nullptr);
  EXPECT_EQ(first->GetChild(0)->name, "lid");
  // No frame has run yet, so instantiating wakes the copies at once, while Start is still to come.
  EXPECT_EQ(events, (std::vector<std::string>{"lid.Awake", "lid.Awake"}));
  GameObject* holder = GameObject::Create("holder");
  GameObject* third = GameObject::Instantiate(crate, holder);
  EXPECT_EQ(third->parent(), holder);
  Frames(1);
  // Three crates of two objects each plus the holder make 7.
  EXPECT_EQ(engine.scenes.GetActiveScene()->ObjectCount(), 7u);
}

TEST_F(SceneTest, HandlesReadEmptyAfterDestructionAndAfterSlotReuse) {
  GameObject* object = GameObject::Create("short lived");
  auto* marker = object->AddComponent<Marker>();
  platform::Handle<GameObject> objectHandle(object);
  platform::Handle<Marker> markerHandle(marker);
  platform::Handle<GameObject> empty;
  EXPECT_EQ(objectHandle.Get(), object);
  EXPECT_EQ(markerHandle.Get(), marker);
  EXPECT_FALSE(empty);
  GameObject::Destroy(object);
  // Destruction is carried out during the frame, after which the handles to the object and to its
  // component must both read empty.
  Frames(1);
  EXPECT_FALSE(objectHandle);
  EXPECT_FALSE(markerHandle);
  // New objects may take the freed slots; the old handles stay empty.
  for (int i = 0; i < 10; ++i) GameObject::Create("filler");
  EXPECT_EQ(objectHandle.Get(), nullptr);
  EXPECT_EQ(markerHandle.Get(), nullptr);
}

}  // namespace
