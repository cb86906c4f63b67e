// Lifecycle order of behaviours: activation, Start, per-frame hooks, destruction.
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "platform/Look.h"
#include "platform/Template.h"

using platform::Behaviour;
using platform::GameObject;
using platform::Look;

namespace {

// Pins down when the engine calls the hooks of a behaviour and in what order. Recorder components
// append their label and the hook's name to this one shared list, and the tests compare the list
// as a whole, so a missing, extra or swapped call fails. Some tests run a first frame and clear
// the list, to look only at what a later step adds. The last tests leave the journal aside and
// check hierarchy lookups, world matrices kept between passes, and the shown marks of looks
// against values worked out afresh.
std::vector<std::string> journal;

// Writes every hook it receives into the journal as "<name>.<hook>".
class Recorder : public Behaviour {
 public:
  explicit Recorder(std::string label) : label(std::move(label)) {}
  void Awake() override { journal.push_back(label + ".Awake"); }
  void OnEnable() override { journal.push_back(label + ".OnEnable"); }
  void Start() override { journal.push_back(label + ".Start"); }
  void Update() override {
    journal.push_back(label + ".Update");
    if (onUpdate) onUpdate();
  }
  void OnDisable() override { journal.push_back(label + ".OnDisable"); }
  void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
  // Lets a test act in the middle of the update pass, after this Update is in the journal.
  std::function<void()> onUpdate;
  std::string label;
};

// Overrides no per-frame hook, so the loop never visits it.
class Idle : public Behaviour {};

class FixedCounter : public Behaviour {
 public:
  void FixedUpdate() override { ++steps; }
  int steps = 0;
};

class LifecycleTest : public EngineFixture {
 protected:
  // The journal outlives a test, so the entries of the previous one have to go.
  LifecycleTest() { journal.clear(); }
};

TEST_F(LifecycleTest, ActiveObjectWakesAtOnceAndStartsBeforeFirstUpdate) {
  GameObject* object = GameObject::Create("a");
  object->AddComponent<Recorder>("a");
  // Awake and OnEnable run inside AddComponent, with no frame yet. Start waits for the first frame
  // and comes once: two frames give one Start and two Updates.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  Frames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

TEST_F(LifecycleTest, BehaviourOnInactiveObjectWakesOnlyWhenFirstActive) {
  GameObject* object = GameObject::Create("a");
  object->SetActive(false);
  object->AddComponent<Recorder>("a");
  Frames(1);
  EXPECT_TRUE(journal.empty());
  object->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  // Switching off and on again before the first frame repeats OnEnable but not Awake, and Start
  // still runs once, in the frame that follows.
  object->SetActive(false);
  object->SetActive(true);
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start",
                                               "a.Update"}));
}

TEST_F(LifecycleTest, ActivatingParentRunsHooksDownTheActiveSubtreeInHierarchyOrder) {
  GameObject* root = GameObject::Create("root");
  root->SetActive(false);
  GameObject* first = GameObject::Create("first", root);
  GameObject* grandchild = GameObject::Create("grandchild", first);
  GameObject* second = GameObject::Create("second", root);
  GameObject* off = GameObject::Create("off", root);
  off->SetActive(false);
  root->AddComponent<Recorder>("root");
  first->AddComponent<Recorder>("first");
  grandchild->AddComponent<Recorder>("grandchild");
  second->AddComponent<Recorder>("second");
  off->AddComponent<Recorder>("off");
  ASSERT_TRUE(journal.empty());

  // The walk goes depth first: an object finishes Awake and OnEnable before its children begin,
  // and the subtree of "first" is done before "second". The object that is itself switched off
  // gets no hook.
  root->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"root.Awake", "root.OnEnable", "first.Awake", "first.OnEnable",
                                               "grandchild.Awake", "grandchild.OnEnable", "second.Awake",
                                               "second.OnEnable"}));
  EXPECT_FALSE(off->activeInHierarchy());
  EXPECT_TRUE(grandchild->activeInHierarchy());

  journal.clear();
  root->SetActive(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"root.OnDisable", "first.OnDisable", "grandchild.OnDisable",
                                               "second.OnDisable"}));
  // Hiding the parent leaves the child's own switch on, so the child shows again with its parent.
  EXPECT_TRUE(first->activeSelf());
  EXPECT_FALSE(first->activeInHierarchy());
}

TEST_F(LifecycleTest, DisabledBehaviourGetsAwakeButNotEnableOrUpdate) {
  GameObject* object = GameObject::Create("a");
  object->SetActive(false);
  auto* recorder = object->AddComponent<Recorder>("a");
  recorder->SetEnabled(false);
  object->SetActive(true);
  Frames(1);
  // Awake depends on the object being active, not on the behaviour being enabled; OnEnable, Start
  // and Update wait for SetEnabled.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake"}));
  recorder->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(LifecycleTest, DestroyDuringUpdateIsDeferredToTheEndOfTheFrame) {
  GameObject* killer = GameObject::Create("killer");
  GameObject* victim = GameObject::Create("victim");
  GameObject* child = GameObject::Create("child", victim);
  auto* killerRecorder = killer->AddComponent<Recorder>("killer");
  victim->AddComponent<Recorder>("victim");
  child->AddComponent<Recorder>("child");
  // This frame uses up the Start calls, so the cleared journal then shows only the frame with the
  // destruction.
  Frames(1);
  journal.clear();

  // The handle turns null once the object is gone; the raw pointer must not be used after that
  // frame.
  platform::Handle<GameObject> victimHandle(victim);
  killerRecorder->onUpdate = [&] {
    GameObject::Destroy(victim);
    // Still there until the frame ends.
    EXPECT_TRUE(victimHandle.Get() != nullptr);
    EXPECT_TRUE(victim->IsDestroyed());
    // Has to stay the last statement: the assignment destroys the lambda that is running, and its
    // captures with it.
    killerRecorder->onUpdate = nullptr;
  };
  Frames(1);
  // The victim's Update is skipped once it is marked; callbacks run at the end of the frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"killer.Update", "victim.OnDisable", "child.OnDisable",
                                               "victim.OnDestroy", "child.OnDestroy"}));
  EXPECT_EQ(victimHandle.Get(), nullptr);
  // Only the killer is left: the child went with its parent.
  EXPECT_EQ(killer->scene()->ObjectCount(), 1u);
}

TEST_F(LifecycleTest, OnlyBehavioursWithPerFrameHooksAreVisited) {
  GameObject* object = GameObject::Create("a");
  object->AddComponent<Idle>();
  auto* fixed = object->AddComponent<FixedCounter>();
  object->AddComponent<Recorder>("r");
  Frames(1);
  // A behaviour is listed only for the hooks it overrides: the recorder for Update, the counter
  // for FixedUpdate, Idle nowhere.
  EXPECT_EQ(engine.frameLists.Count(platform::FrameLists::Update), 1u);
  EXPECT_EQ(engine.frameLists.Count(platform::FrameLists::FixedUpdate), 1u);
  EXPECT_EQ(engine.frameLists.Count(platform::FrameLists::LateUpdate), 0u);
  // One second of game time holds fifty fixed steps of 0.02 s.
  const int before = fixed->steps;
  Frames(60);
  // 1 s / 0.02 s = 50. The steps fall on a grid of their own, so the 60 frames may catch one more
  // or one fewer.
  EXPECT_NEAR(fixed->steps - before, 50, 1);
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
  GameObject* spawner = GameObject::Create("spawner");
  auto* recorder = spawner->AddComponent<Recorder>("spawner");
  Frames(1);
  journal.clear();
  recorder->onUpdate = [&] {
    // The new object wakes inside this statement, in the middle of the spawner's Update, but its
    // Start and first Update belong to the next frame.
    GameObject::Create("spawned")->AddComponent<Recorder>("spawned");
    recorder->onUpdate = nullptr;
  };
  Frames(2);
  // Start runs at the beginning of the next frame, before any Update of that frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"spawner.Update", "spawned.Awake", "spawned.OnEnable",
                                               "spawned.Start", "spawner.Update", "spawned.Update"}));
}

TEST_F(LifecycleTest, HierarchyLookupsAndReparenting) {
  GameObject* root = GameObject::Create("root");
  GameObject* icon = GameObject::Create("icon", root);
  GameObject* label = GameObject::Create("label", root);
  GameObject* deep = GameObject::Create("deep", label);
  EXPECT_EQ(root->GetChild(0), icon);
  EXPECT_EQ(root->GetChild(1), label);
  EXPECT_EQ(root->GetChild(2), nullptr);
  EXPECT_EQ(root->FindChild("label/deep"), deep);
  EXPECT_EQ(root->FindChild("missing"), nullptr);

  root->transform().localPosition = {10, 0, 0};
  label->transform().localPosition = {1, 0, 0};
  // Passing true keeps the world position: deep stood at 10 + 1 = 11 under label, so under icon,
  // which is at 10, its local x becomes 1.
  deep->SetParent(icon, true);
  EXPECT_EQ(deep->parent(), icon);
  EXPECT_FLOAT_EQ(deep->transform().position().x, 11.0f);
  label->SetSiblingIndex(0);
  EXPECT_EQ(root->GetChild(0), label);
  // A parent can't become its own descendant.
  root->SetParent(deep);
  EXPECT_EQ(root->parent(), nullptr);
}

// The frame build's world matrices, kept from pass to pass, follow every change along the chain:
// each pass gives the same bits as working the matrix out afresh.
TEST_F(LifecycleTest, WorldMatricesKeptAcrossPassesFollowEveryChange) {
  GameObject* root = GameObject::Create("root");
  GameObject* mid = GameObject::Create("mid", root);
  GameObject* leaf = GameObject::Create("leaf", mid);
  GameObject* other = GameObject::Create("other");
  other->transform().localPosition = {0, 5, 0};
  // The changes pile up, each applied to what the earlier ones left. A kept matrix can go stale
  // through a change of the object, of an ancestor or of the parent link, and the list has all
  // three, along with steps that change nothing.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"nothing", [] {}},
      {"the root moves", [&] { root->transform().localPosition = {3, 0, 1}; }},
      {"the middle turns", [&] { mid->transform().SetLocalEulerAngles({0, 40, 0}); }},
      {"the leaf grows", [&] { leaf->transform().localScale = {2, 1, 2}; }},
      {"the same value again", [&] { leaf->transform().localScale = {2, 1, 2}; }},
      {"the leaf moves to another parent", [&] { leaf->SetParent(other, false); }},
      {"the old parent moves", [&] { mid->transform().localPosition = {0, 0, 9}; }},
      {"the new parent turns", [&] { other->transform().SetLocalEulerAngles({10, 0, 0}); }},
      {"back under the middle", [&] { leaf->SetParent(mid, true); }},
      {"the root shrinks", [&] { root->transform().localScale = {0.5f, 0.5f, 0.5f}; }},
  };
  for (const auto& [name, change] : changes) {
    change();
    // The pass is opened after the change, so the matrices asked for in it have to include that
    // change.
    const uint64_t pass = platform::Transform::NewPass();
    // The leaf is asked first, before its parents have been asked in this pass, so the result
    // can't rely on parents being visited first.
    for (GameObject* object : {leaf, mid, root, other}) {
      const platform::Matrix4 fresh = object->transform().localToWorldMatrix();
      // Compares bytes, so even a rounding difference in the last bit fails.
      EXPECT_EQ(std::memcmp(&object->transform().WorldMatrixInPass(pass), &fresh, sizeof(fresh)), 0)
          << name << ": " << object->name;
    }
  }
}

// The marks the window draws by are set exactly on the looks whose object is active, whatever
// way the object got there: shown, hidden, moved, built from a template, stripped or destroyed.
TEST_F(LifecycleTest, LooksAreMarkedShownWhileTheirObjectIsActive) {
  const auto shownCount = [] {
    size_t count = 0;
    for (const uint8_t mark : Look::ShownMarks()) count += mark;
    return count;
  };
  const auto expectShownAreActive = [](const char* step) {
    // Marks and looks are matched by index, so the lengths are checked before the loop reads both.
    ASSERT_EQ(Look::ShownMarks().size(), Look::All().size()) << step;
    for (size_t i = 0; i < Look::All().size(); ++i) {
      const Look* look = Look::All()[i];
      const bool active = look->gameObject() && look->gameObject()->activeInHierarchy();
      EXPECT_EQ(Look::ShownMarks()[i] != 0, active) << step << ": look " << i;
      EXPECT_EQ(look->shown(), active) << step << ": look " << i;
    }
  };
  GameObject* root = GameObject::Create("root");
  Look* rootLook = root->AddComponent<Look>();
  GameObject* hidden = GameObject::Create("hidden");
  hidden->SetActive(false);
  GameObject* child = GameObject::Create("child", hidden);
  child->AddComponent<Look>();
  expectShownAreActive("a look added to an inactive object waits");
  EXPECT_EQ(shownCount(), 1u);
  EXPECT_TRUE(rootLook->shown());

  hidden->SetActive(true);
  expectShownAreActive("showing the parent lists the child's look");
  child->SetParent(GameObject::Create("off", nullptr), true);
  // The new parent is hidden only after the move, so the mark must follow a parent the look did
  // not start under.
  child->parent()->SetActive(false);
  expectShownAreActive("moved under a hidden parent");
  child->SetParent(root, true);
  expectShownAreActive("moved back under a shown one");

  const platform::Template& crate = platform::Templates::Register("shown crate", [](GameObject* parent) {
    GameObject* crateRoot = GameObject::Create("crate", parent);
    crateRoot->AddComponent<Look>();
    GameObject::Create("lid", crateRoot)->AddComponent<Look>();
    return crateRoot;
  });
  GameObject* copy = GameObject::Instantiate(crate, root);
  expectShownAreActive("a template built in one piece");
  // The looks of root, child, crate and lid make four, all under root, so hiding root below takes
  // the count to 0.
  EXPECT_EQ(shownCount(), 4u);

  root->SetActive(false);
  expectShownAreActive("hiding the root hides everything under it");
  EXPECT_EQ(shownCount(), 0u);
  root->SetActive(true);
  GameObject::Destroy(rootLook);
  GameObject::Destroy(copy);
  // The frame carries out both destructions. Four looks less root's own and the copy's two leave
  // the child's.
  Frames(1);
  expectShownAreActive("a destroyed look and a destroyed object");
  EXPECT_EQ(shownCount(), 1u);
}

}  // namespace
