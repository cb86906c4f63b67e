// The event bus: registration order, entry rules, removal during a post, singleton life.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "core/EventDispatcher.h"

using Observer::Callback;
using Observer::EventDispatcher;
using Observer::EventID;
using Observer::Payload;

namespace {

// A test listener that writes to a journal shared with the others, so that one list shows who was
// called, in what order and with what payload.
struct Listener {
  std::string name;
  std::vector<std::string>* journal;
  // Runs after the listener's own journal line, which lets a test change the bus or post again in
  // the middle of a post.
  std::function<void()> during = nullptr;
  // A payload that is absent or not an int is written as -1.
  void OnEvent(const Payload& payload) {
    journal->push_back(name + ":" + std::to_string(payload.GetOr<int>(-1)));
    if (during) during();
  }
  void Other(const Payload&) { journal->push_back(name + ":other"); }
  // Each call builds a new callback, yet a later one can remove an earlier one, because callbacks
  // bound to the same object and method compare equal.
  Callback Handler() { return Callback::Bind(this, &Listener::OnEvent); }
};

class EventDispatcherTest : public EngineFixture {
 protected:
  std::vector<std::string> journal;
  // Fetches the instance on every use instead of keeping a reference, so it also works after the
  // dispatcher has been destroyed and creates the new one then.
  EventDispatcher& bus() { return EventDispatcher::Instance(); }
};

TEST_F(EventDispatcherTest, CallsInRegistrationOrderWithThePayload) {
  Listener a{"a", &journal}, b{"b", &journal};
  bus().RegisterListener(EventID::OnChangeGold, a.Handler());
  bus().RegisterListener(EventID::OnChangeGold, b.Handler());
  Observer::PostEvent(this, EventID::OnChangeGold, 7);
  // Nobody listens to this event, so the journal keeps just the two gold lines.
  Observer::PostEvent(this, EventID::OnChangeGem);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:7", "b:7"}));
  // A payload of another kind reads as absent in the handler, never in the bus.
  Observer::PostEvent(this, EventID::OnChangeGold, 2.5f);
  EXPECT_EQ(journal.back(), "b:-1");
}

TEST_F(EventDispatcherTest, EntryRules) {
  Listener a{"a", &journal};
  // Posting to an event without an entry does not create one.
  bus().PostEvent(EventID::OnLevelUp);
  EXPECT_FALSE(bus().HasEntry(EventID::OnLevelUp));
  bus().RegisterListener(EventID::OnLevelUp, a.Handler());
  bus().RemoveListener(EventID::OnLevelUp, a.Handler());
  // Removing the last listener leaves an empty entry behind; it is the next post that finds it
  // empty and drops it.
  EXPECT_TRUE(bus().HasEntry(EventID::OnLevelUp));
  bus().PostEvent(EventID::OnLevelUp);
  EXPECT_FALSE(bus().HasEntry(EventID::OnLevelUp));
  EXPECT_TRUE(journal.empty());
  // Removing what was never registered, or from an event without entry, is silent.
  bus().RemoveListener(EventID::OnChangeExp, a.Handler());
  EXPECT_FALSE(bus().HasEntry(EventID::OnChangeExp));
  // An empty callback creates the entry but adds nothing.
  bus().RegisterListener(EventID::OnChangeExp, Callback{});
  EXPECT_TRUE(bus().HasEntry(EventID::OnChangeExp));
  EXPECT_EQ(bus().ListenerCount(EventID::OnChangeExp), 0u);
}

TEST_F(EventDispatcherTest, TwiceRegisteredRunsTwiceAndOneRemovalLeavesOne) {
  Listener a{"a", &journal};
  bus().RegisterListener(EventID::OnChangeProduct, a.Handler());
  bus().RegisterListener(EventID::OnChangeProduct, a.Handler());
  // Same object, other handler: not equal, so not removed by a.Handler().
  bus().RegisterListener(EventID::OnChangeProduct, Callback::Bind(&a, &Listener::Other));
  bus().PostEvent(EventID::OnChangeProduct, 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "a:1", "a:other"}));
  journal.clear();
  // Takes away one of the two equal registrations. The other still runs and keeps its place before
  // a:other.
  bus().RemoveListener(EventID::OnChangeProduct, a.Handler());
  bus().PostEvent(EventID::OnChangeProduct, 2);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:2", "a:other"}));
}

TEST_F(EventDispatcherTest, ChangesDuringAPostTakeEffectFromTheNextPost) {
  Listener a{"a", &journal}, b{"b", &journal}, c{"c", &journal};
  // Both changes happen while the first post is under way: b is removed but still gets its call,
  // and c is added but has to wait for the second post.
  a.during = [&] {
    bus().RemoveListener(EventID::OnChangeExp, b.Handler());
    bus().RegisterListener(EventID::OnChangeExp, c.Handler());
  };
  bus().RegisterListener(EventID::OnChangeExp, a.Handler());
  bus().RegisterListener(EventID::OnChangeExp, b.Handler());
  bus().PostEvent(EventID::OnChangeExp, 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "b:1"}));
  // Without this, the second post would run the hook again and register c once more.
  a.during = nullptr;
  journal.clear();
  bus().PostEvent(EventID::OnChangeExp, 2);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:2", "c:2"}));
}

TEST_F(EventDispatcherTest, ReentrantPostsAreDepthFirst) {
  Listener outer{"outer", &journal}, inner{"inner", &journal}, last{"last", &journal};
  outer.during = [&] { bus().PostEvent(EventID::OnChangeGem, 9); };
  bus().RegisterListener(EventID::OnChangeGold, outer.Handler());
  bus().RegisterListener(EventID::OnChangeGold, last.Handler());
  bus().RegisterListener(EventID::OnChangeGem, inner.Handler());
  bus().PostEvent(EventID::OnChangeGold, 1);
  // The nested post finishes before the outer one goes on to its next listener, so inner:9 stands
  // between outer:1 and last:1.
  EXPECT_EQ(journal, (std::vector<std::string>{"outer:1", "inner:9", "last:1"}));
}

TEST_F(EventDispatcherTest, DestroyingTheBusForgetsAllAndTheNextAccessCreatesAFreshOne) {
  Listener a{"a", &journal};
  EventDispatcher* first = &bus();
  EXPECT_EQ(first->gameObject()->name, "Singleton - EventDispatcher");
  bus().RegisterListener(EventID::OnChangeGold, a.Handler());
  platform::GameObject::Destroy(first->gameObject());
  // The destruction is given a frame to take effect before the instance is checked.
  Frames(1);
  EXPECT_FALSE(EventDispatcher::HasInstance());
  // This access creates a new dispatcher, which knows nothing of a, so the post leaves the journal
  // empty.
  bus().PostEvent(EventID::OnChangeGold, 1);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(bus().gameObject()->name, "Singleton - EventDispatcher");
}

TEST_F(EventDispatcherTest, SecondDispatcherRemovesItself) {
  // The live dispatcher has to exist before the placed one is added, since the later one is the
  // one that gives way. Its whole object goes, not just the component.
  EventDispatcher* live = &bus();
  platform::GameObject* duplicate = platform::GameObject::Create("placed bus");
  duplicate->AddComponent<EventDispatcher>();
  Frames(1);
  EXPECT_EQ(&bus(), live);
  EXPECT_EQ(platform::GameObject::Find("placed bus"), nullptr);
}

}  // namespace
